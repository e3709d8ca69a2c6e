// Levels from downloaded content, through the installed content's template look-up.
#pragma once

#include "levels/LevelLoaderBase.h"
#include "platform/scene/Fields.h"

namespace Framework {

class SGLevelPrefabLoader : public LevelLoaderBase {
public:
    static void Describe(engine::Fields<SGLevelPrefabLoader>&) {}

protected:
    engine::GameObject* LoadTemplate(std::string_view path) override;
};

}  // namespace Framework
