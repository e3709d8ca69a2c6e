// The load sequence both level loaders share; they differ only in where a template comes from.
#pragma once

#include <string>
#include <string_view>

#include "levels/ILoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/time/Behaviour.h"

namespace Framework {

class LevelLoaderBase : public engine::Behaviour, public ILoader {
public:
    static constexpr const char* kLevelFolderName = "[LEVELS]";
    static constexpr float kLoadingDelay = 0.5f;

    std::string levelFolderName = kLevelFolderName;
    engine::ObjRef<engine::GameObject> levelFolder;
    engine::Event<> onLoadFinished;
    engine::Event<> onLoadStarted;
    engine::Event<std::string> onLoadFailed;
    // Raised instead of onLoadFinished when this source has no template at the path (a level not
    // downloaded yet); the argument is the path.
    engine::Event<std::string> onLoadMissing;
    float loadingDelay = kLoadingDelay;

    engine::Event<>& OnLoadFinished() override { return onLoadFinished; }
    engine::Event<>& OnLoadStarted() override { return onLoadStarted; }
    engine::Event<std::string>& OnLoadFailed() override { return onLoadFailed; }

    void Awake() override;
    void LoadLevel(const IPathProvider& _pathProvider) override;

protected:
    // The template at `path`, or nullptr when this source has none; refused content throws
    // engine::ContentError.
    virtual engine::GameObject* LoadTemplate(std::string_view path) = 0;

private:
    engine::Routine ClearAndLoadLevelCorun(std::string path);
    void ClearLevelFolder();
    // False when there is no folder, no template at `path` or the template is refused (then
    // OnLoadFailed has been raised).
    bool PlaceLevel(const std::string& path);
};

}  // namespace Framework
