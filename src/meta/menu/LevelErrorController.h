// A refused level: shows the error screen in place of the endless loader, and its Menu button
// takes the player back to the menu, where Play tries the level again.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;
class LevelErrorView;
class MenuController;

class LevelErrorController : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<LevelErrorView> levelErrorView;
    engine::ObjRef<MenuController> menuController;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelErrorController>&) {}

private:
    void LoadFailed(const std::string& why);
    void MenuBtnClicked();

    engine::Subscription failed_, started_, menu_;
};
