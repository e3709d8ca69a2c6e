// Prepares the push-message layer when the game starts: once its dependencies are available it
// listens for the registration token and for incoming messages, both of which it only logs (the
// token itself never). Any other status is logged and push stays off for the run.
#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Fields.h"
#include "platform/sdk/PushMessages.h"
#include "platform/time/Behaviour.h"

class FirebaseRemoutPushInitializator : public engine::Behaviour {
public:
    sdk::PushApp* app = nullptr;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<FirebaseRemoutPushInitializator>&) {}

private:
    void DependenciesChecked(sdk::PushDependencyStatus status);
    engine::Subscription token_, message_;
};
