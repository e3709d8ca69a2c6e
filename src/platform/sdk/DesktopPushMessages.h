// The desktop push-message layer: the dependency check answers on the next frame with the status
// it was given; once it was available, the next frame brings this run's registration token to
// whoever listens then, and Deliver hands a message to the listeners as a push service would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/sdk/PushMessages.h"

namespace sdk {

class DesktopPushMessages : public IPushMessages, public engine::IEngineSystem {
public:
    // `token` empty: a fresh random one for this run.
    DesktopPushMessages(PushDependencyStatus status, std::string token);

    void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) override;
    PushApp& DefaultInstance() override { return app_; }

    void Deliver(PushMessage message);
    // For tests that must look for the token where it may not be.
    const std::string& token() const { return token_; }

    void BeforeUpdate() override;

private:
    PushDependencyStatus status_;
    std::string token_;
    PushApp app_{"[DEFAULT]"};
    std::vector<std::function<void(PushDependencyStatus)>> checks_;
    bool tokenDue_ = false;
    bool tokenSent_ = false;
};

}  // namespace sdk
