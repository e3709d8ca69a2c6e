// The install-attribution layer: initialise with the developer key and the store id, start, and
// report named events.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace sdk {

class IInstallAttribution {
public:
    virtual ~IInstallAttribution();

    virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::optional<std::map<std::string, std::string>>& params) = 0;
};

}  // namespace sdk
