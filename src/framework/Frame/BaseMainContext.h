// The composition root of a scene: fills the scene's container in fixed phases, whatever order
// a derived root declares them in.
#pragma once

#include "platform/di/SceneContext.h"

namespace Framework {

class BaseMainContext : public di::SceneContext {
public:
    void SetupContainers() override { di::SceneContext::SetupContainers(); }
    void Init() override {}

    virtual void BindCommands() {}
    virtual void BindView() {}
    virtual void BindManagers() {}
    virtual void BindConfigs() {}
    virtual void BindModels() {}
    virtual void BindControllers() {}
    virtual void BindComponents() {}

    void BindGlobalControllers() {}

protected:
    void InstallBindings(di::Container&) final {
        BindConfigs();
        BindComponents();
        BindView();
        BindManagers();
        BindModels();
        BindControllers();
        BindCommands();
    }
    di::Container& Container() { return container(); }
};

}  // namespace Framework
