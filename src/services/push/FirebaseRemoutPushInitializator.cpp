#include "services/push/FirebaseRemoutPushInitializator.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/sdk/Sdk.h"

void FirebaseRemoutPushInitializator::Start() {
    if (!sdk::Installed()) return;
    engine::ObjRef<FirebaseRemoutPushInitializator> self(this);
    sdk::PushMessages().CheckAndFixDependencies([self](sdk::PushDependencyStatus status) {
        if (auto* initializator = self.get()) initializator->DependenciesChecked(status);
    });
}

void FirebaseRemoutPushInitializator::OnDestroy() {
    token_.Reset();
    message_.Reset();
}

void FirebaseRemoutPushInitializator::DependenciesChecked(sdk::PushDependencyStatus status) {
    if (status != sdk::PushDependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + std::string(sdk::ToString(status)));
        return;
    }
    auto& push = sdk::PushMessages();
    app = &push.DefaultInstance();
    // The token addresses this installation; it is kept out of every log line.
    token_ = push.tokenReceived.Subscribe([](const std::string&) { engine::Log::Debug("Received Registration Token"); });
    message_ = push.messageReceived.Subscribe([](const sdk::PushMessage& message) {
        // The sender comes from outside: a line break in it must not forge a line of its own.
        std::string from = message.from;
        for (char& c : from)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        engine::Log::Debug("Received a new message from: " + from);
    });
}
