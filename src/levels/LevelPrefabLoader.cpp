/*
 * Supplies LevelLoaderBase with templates from Resources; a null result raises onLoadMissing
 * there.
 */
#include "levels/LevelPrefabLoader.h"

#include "platform/scene/Resources.h"

namespace Framework {

engine::GameObject* LevelPrefabLoader::LoadTemplate(std::string_view path) { return engine::Resources::Current().Load(path); }

}  // namespace Framework
