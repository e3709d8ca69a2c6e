// The store-review prompt: whether one may be shown now, and showing it.
#pragma once

#include <functional>

namespace sdk {

class IStoreReview {
public:
    virtual ~IStoreReview();

    virtual bool CanRequestReview() const = 0;
    // `closed` runs once when the prompt goes away, never from inside this call. A request the
    // rules refuse closes at once (on the next frame) without a prompt.
    virtual void RequestReview(std::function<void()> closed) = 0;
};

}  // namespace sdk
