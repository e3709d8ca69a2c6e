// What the game asks of the content package, apart from the scene component that carries it, so
// that the content passes can be driven by a stand-in.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/content/ContentPackage.h"
#include "platform/core/Event.h"

class ContentPackage {
public:
    using Info = std::optional<engine::content::UpdateInfo>;
    virtual ~ContentPackage() = default;
    virtual void RequestUpdateInfo(std::function<void(Info)> done) = 0;
    virtual void UpdateContent() = 0;
    virtual void Load() = 0;
    virtual std::string InstalledVersion() const = 0;
    virtual engine::Event<>& OnWorkEnd() = 0;
    virtual engine::Event<const engine::content::PackageError&>& OnError() = 0;
};
