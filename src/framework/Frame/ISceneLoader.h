// Loads a scene by name in the engine's single or additive mode.
#pragma once

#include <string>

#include "platform/scene/SceneManager.h"

namespace Framework::Controllers::Loader {

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode loadSceneMode) = 0;
};

}  // namespace Framework::Controllers::Loader
