// The push-message layer: a dependency check that completes later with a status, the default
// application instance, and the notifications of a registration token and of incoming messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace sdk {

enum class PushDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The status's name as the layer reports it ("Available", "UnavailableMissing", ...).
std::string_view ToString(PushDependencyStatus status);
// From the build setting's form: "available", "unavailable-missing", ...
std::optional<PushDependencyStatus> ParsePushDependencyStatus(std::string_view text);

struct PushApp {
    std::string name;
};

struct PushMessage {
    std::string from;
};

class IPushMessages {
public:
    virtual ~IPushMessages();

    // `done` runs once with the status, never from inside this call.
    virtual void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) = 0;
    virtual PushApp& DefaultInstance() = 0;

    // Carries the registration token: an address to this installation, never to be logged.
    engine::Event<std::string> tokenReceived;
    engine::Event<PushMessage> messageReceived;
};

}  // namespace sdk
