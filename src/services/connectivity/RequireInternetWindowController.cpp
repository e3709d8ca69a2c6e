/*
 * Runs the watch as a chain: Probe sends a request, ProbeDone publishes the result and sets a
 * timer, and the timer calls Probe again. listinerIsWork is the caller's wish, while loopRunning_
 * says whether a chain exists.
 */
#include "services/connectivity/RequireInternetWindowController.h"

#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/settings/BuildSettings.h"

namespace {
constexpr const char* kNextProbe = "NextProbe";
}

void RequireInternetWindowController::StartListiner() {
    listinerIsWork = true;
    if (loopRunning_) return;
    loopRunning_ = true;
    Probe();
}

void RequireInternetWindowController::StopListiner() { listinerIsWork = false; }

void RequireInternetWindowController::SetOnlineMode() {
    OnlineAction.Invoke();
    if (auto* w = requireInternetWindow.get()) w->Hide();
}

void RequireInternetWindowController::SetOfflineMode() {
    OfflineAction.Invoke();
    if (auto* w = requireInternetWindow.get()) w->Show();
}

void RequireInternetWindowController::Probe() {
    // Stopping takes effect here, so a probe already sent still reports its result.
    if (!listinerIsWork) {
        loopRunning_ = false;
        return;
    }
    engine::net::HttpRequest request;
    if (engine::BuildSettings::HasCurrent()) request.url = engine::BuildSettings::Current().GetString("probeAddress");
    // The answer may come after this object is gone, so the callback holds a checked reference
    // instead of a bare pointer.
    engine::ObjRef<RequireInternetWindowController> self(this);
    probe_ = engine::net::Http::Current().Send(std::move(request), [self](const engine::net::HttpResponse& r) {
        if (auto* c = self.get()) c->ProbeDone(r.error == engine::net::HttpErrorKind::None);
    });
}

void RequireInternetWindowController::ProbeDone(bool answered) {
    // Cleared before the events, so a handler that disables this object does not cancel a finished
    // request.
    probe_ = 0;
    // Set before the events so that their handlers read the new result.
    isOnline = answered;
    if (answered) {
        SetOnlineMode();
        engine::Log::Debug(" ONLINE ");
    } else {
        SetOfflineMode();
        engine::Log::Debug(" OFFLINE ");
    }
    Invoke(kNextProbe, pingInterval, [this] { Probe(); });
}

void RequireInternetWindowController::OnDisable() {
    if (probe_ != 0) engine::net::Http::Current().Cancel(probe_);
    probe_ = 0;
    CancelInvoke(kNextProbe);
    // Clearing this lets the next StartListiner send a probe at once instead of returning early.
    loopRunning_ = false;
}

void RequireInternetWindowController::OnDestroy() { OnDisable(); }
