// Watches the connection while some work needs it: probes the build setting "probeAddress" over
// and over, shows the no-internet window after each failed probe and hides it after each
// answered one, raising OfflineAction or OnlineAction every time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "services/connectivity/RequireInternetWindow.h"

class RequireInternetWindowController : public engine::Behaviour {
public:
    // Seconds from the end of one probe to the start of the next.
    float pingInterval = 5;
    // The last probe's result, shared by every controller. Until a probe has failed the game
    // counts as online, as the reports have always said.
    static inline bool isOnline = true;
    bool listinerIsWork = false;
    engine::Event<> OnlineAction;
    engine::Event<> OfflineAction;
    engine::ObjRef<RequireInternetWindow> requireInternetWindow;

    // The first probe goes out at once. While a loop is still finishing its last wait, starting
    // again keeps that loop rather than adding a second one that would double every event.
    void StartListiner();
    // The running loop ends before its next probe.
    void StopListiner();
    void SetOnlineMode();
    void SetOfflineMode();
    bool LoopRunning() const { return loopRunning_; }

    // A loop whose object goes inactive loses its timer; a later start must begin a fresh one.
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<RequireInternetWindowController>& f) {
        f("pingInterval", &RequireInternetWindowController::pingInterval);
        f("requireInternetWindow", &RequireInternetWindowController::requireInternetWindow);
    }

private:
    void Probe();
    void ProbeDone(bool answered);

    bool loopRunning_ = false;
    std::uint64_t probe_ = 0;
};
