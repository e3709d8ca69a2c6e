// A registered listener or service held by plain pointer that can tell when the scene object
// behind it was destroyed, so a stale registration is never called.
#pragma once

#include <memory>

#include "platform/core/Object.h"

namespace Framework::Managers::Ads {

template <class T>
class ListenerHandle {
public:
    void Set(T* target) {
        ptr_ = target;
        const auto* object = dynamic_cast<const engine::Object*>(target);
        cell_ = object ? object->Cell() : nullptr;
    }
    T* get() const {
        if (!ptr_ || (cell_ && !*cell_)) return nullptr;
        return ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<engine::Object*> cell_;
};

}  // namespace Framework::Managers::Ads
