// Levels from the content built into the application.
#pragma once

#include "levels/LevelLoaderBase.h"
#include "platform/scene/Fields.h"

namespace Framework {

class LevelPrefabLoader : public LevelLoaderBase {
public:
    static void Describe(engine::Fields<LevelPrefabLoader>&) {}

protected:
    engine::GameObject* LoadTemplate(std::string_view path) override;
};

}  // namespace Framework
