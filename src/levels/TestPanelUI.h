// A developer panel that jumps between levels: next, previous, or a typed level number.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GameLevelController;

class TestPanelUI : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<engine::Button> loadNextLevel;
    engine::ObjRef<engine::Button> loadPrevLevel;
    engine::ObjRef<engine::Text> levelTxt;
    // The text typed into the level field.
    engine::ObjRef<engine::Text> levelIf;
    bool open = false;
    engine::ObjRef<GameLevelController> gameLevelController;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    void ChangeTestPanelView();
    void GoToLevel();
    void LoadNextLevelBtnClicked();
    void LoadPrevLevelBtnClicked();

    // The whole text as a decimal integer, or nothing.
    static std::optional<int> ParseLevel(std::string_view text);

    static void Describe(engine::Fields<TestPanelUI>& f) {
        f("loadNextLevel", &TestPanelUI::loadNextLevel);
        f("loadPrevLevel", &TestPanelUI::loadPrevLevel);
        f("levelTxt", &TestPanelUI::levelTxt);
        f("levelIf", &TestPanelUI::levelIf);
        f("open", &TestPanelUI::open);
    }

private:
    engine::Subscription loadFinished_, next_, prev_;
};
