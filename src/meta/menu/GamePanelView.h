// The panel shown over a level while it is played, with the mask that keeps touches off the
// level once it has loaded (designer content lifts it again).
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

class GameLevelController;

class GamePanelView : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<engine::Button> settingBtn;
    engine::ObjRef<engine::GameObject> controllBlockMask;
    engine::ObjRef<engine::GameObject> visual;

    void Show();
    void Hide();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<GamePanelView>& f) {
        f("settingBtn", &GamePanelView::settingBtn);
        f("controllBlockMask", &GamePanelView::controllBlockMask);
        f("visual", &GamePanelView::visual);
    }

private:
    engine::Subscription loadFinished_;
};
