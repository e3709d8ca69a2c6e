// Composition root of the game scene: every service, model, view and controller of the game,
// bound in the fixed phases. Rows join the table as their types are built.
#pragma once

#include "framework/Frame/BaseMainContext.h"
#include "platform/scene/Fields.h"

class GameSceneContext : public Framework::BaseMainContext {
public:
    void BindView() override;
    void BindManagers() override;
    void BindModels() override;
    void BindControllers() override;

    static void Describe(engine::Fields<GameSceneContext>&) {}
};
