/*
 * Looks a level template up in the current installed content, yielding null without any.
 */
#include "levels/SGLevelPrefabLoader.h"

#include "levels/InstalledContent.h"

namespace Framework {

engine::GameObject* SGLevelPrefabLoader::LoadTemplate(std::string_view path) {
    return InstalledContent::HasCurrent() ? InstalledContent::Current().Load(path) : nullptr;
}

}  // namespace Framework
