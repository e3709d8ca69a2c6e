// The desktop store-review prompt. Rules: no prompt while one is open, none within 7 days of the
// last one, at most 3 in any 365 days; the prompts shown are remembered in the data dir. A front
// end that draws the prompt closes it with Close(); without one (headless) the prompt answers
// by itself on the next frame, as the build setting says.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/sdk/EventJournal.h"
#include "platform/sdk/StoreReview.h"

namespace sdk {

// "rate" and "dismiss" show the prompt and close it; "unavailable" never lets one show.
enum class StoreReviewAnswer { Rate, Dismiss, Unavailable };
std::optional<StoreReviewAnswer> ParseStoreReviewAnswer(std::string_view text);

class DesktopStoreReview : public IStoreReview, public engine::IEngineSystem {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr int kMaxPerYear = 3;
    static constexpr std::chrono::hours kMinGap{24 * 7};

    // `stateFile` empty: nothing is remembered between runs.
    DesktopStoreReview(EventJournal& journal, std::filesystem::path stateFile, StoreReviewAnswer answer,
                       Clock clock = {});

    bool CanRequestReview() const override;
    void RequestReview(std::function<void()> closed) override;

    // A front end draws the prompt while it is open and closes it; without one it closes itself.
    void SetFrontEndDraws(bool draws) { frontEndDraws_ = draws; }
    bool promptOpen() const { return open_; }
    void Close();

    // Delivers the closing of a prompt that nobody draws.
    void BeforeUpdate() override;

private:
    void LoadState();
    void SaveState() const;
    EventJournal& journal_;
    std::filesystem::path stateFile_;
    StoreReviewAnswer answer_;
    Clock clock_;
    std::vector<std::chrono::system_clock::time_point> shown_;
    std::vector<std::function<void()>> toClose_;
    std::function<void()> openCallback_;
    bool open_ = false;
    bool frontEndDraws_ = false;
};

}  // namespace sdk
