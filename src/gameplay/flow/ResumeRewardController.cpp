/*
 * Runs a countdown that can end in two ways: the time runs out, or the button is pressed and a
 * rewarded video takes over. Show resets and starts it, Update advances it, and the press stops it
 * and asks the ad system for the video. The video's close is then turned into a success or failure
 * event, while its finish only sends statistics.
 */
#include "gameplay/flow/ResumeRewardController.h"

#include <cmath>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "gameplay/flow/ResumeRewardView.h"
#include "platform/time/Time.h"

void ResumeRewardController::InjectFields(di::Injector& in) {
    in(resumeRewardView);
    in(baseAdSystem);
    in(statisticSystemController);
}

void ResumeRewardController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* view = resumeRewardView.get())
        resume_ = view->ResumeBtnClickedAction.Subscribe([this] { ResumeBtnClicked(); });
}

void ResumeRewardController::OnDestroy() { resume_.Reset(); }

void ResumeRewardController::Send(const std::string& name, const char* category) {
    if (auto* s = statisticSystemController.get())
        s->SendEvent(name, std::nullopt, category ? std::optional<std::string>(category) : std::nullopt);
}

void ResumeRewardController::Show() {
    resumeWaitTime = 0;
    // Forgets a video from an earlier showing, so its late close cannot raise an event for this
    // one.
    videoPending_ = false;
    if (auto* view = resumeRewardView.get()) {
        view->Show();
        view->UpdateWaitTimeProgressView(0);
    }
    ShowTime();
    isWork = true;
}

void ResumeRewardController::Hide() {
    isWork = false;
    if (auto* view = resumeRewardView.get()) view->Hide();
}

void ResumeRewardController::ShowTime() {
    auto* view = resumeRewardView.get();
    if (!view) return;
    // Rounding up keeps the last second at 1 until it is over: with 6 seconds and 0.5 elapsed, 5.5
    // shows as 6.
    view->UpdateTimeTxt(static_cast<int>(std::ceil(defResumeWaitTime - resumeWaitTime)));
    view->UpdateWaitTimeProgressView(resumeWaitTime / defResumeWaitTime);
}

void ResumeRewardController::Update() {
    if (!isWork) return;
    resumeWaitTime += engine::Time::deltaTime();
    ShowTime();
    if (resumeWaitTime >= defResumeWaitTime) {
        // Hiding first clears isWork, so the countdown is already stopped when the handlers run,
        // and one that calls Show again is not undone.
        Hide();
        OnTimeEnd.Invoke();
    }
}

void ResumeRewardController::ResumeBtnClicked() {
    auto* ads = baseAdSystem.get();
    if (ads) {
        ads->SetRewardedVideoCallbacks(this);
        ads->ShowRewardedVideo(
            [this](bool loaded) {
                if (!loaded) return;
                videoPending_ = true;
                Send("REWARD START", nullptr);
            },
            kRewardedPlacement);
    }
    // The countdown stops at the press, so OnTimeEnd cannot fire while the video plays.
    isWork = false;
}

void ResumeRewardController::OnRewardedVideoFinished(double, std::string) {
    Send("REWARD: RESET", "all");
    Send("REWARD FINISH", nullptr);
}

void ResumeRewardController::OnRewardedVideoClosed(bool finished) {
    // A close with no show of ours behind it (a stale registration) must not resume or restart.
    if (!videoPending_) return;
    // Cleared before the events, so a repeated close is ignored and a handler may start a new
    // showing.
    videoPending_ = false;
    if (finished) RewardShowedSucces.Invoke();
    else RewardShowedFailled.Invoke();
}
