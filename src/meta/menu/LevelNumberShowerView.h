// The shown level number and the next one, refreshed each time a level begins loading.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Text.h"

// Keeps a pair of level numbers on screen in step with the level controller. The controller is
// injected, while the visual and the texts are scene fields named in Describe. Show both rereads
// the number and reveals the visual; Hide leaves the texts alone.
class GameLevelController;

class LevelNumberShowerView : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Text> levelTxt;
    engine::ObjRef<engine::Text> nextLevelTxt;

    void Show();
    void Hide();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelNumberShowerView>& f) {
        f("visual", &LevelNumberShowerView::visual);
        f("levelTxt", &LevelNumberShowerView::levelTxt);
        f("nextLevelTxt", &LevelNumberShowerView::nextLevelTxt);
    }

private:
    // Its callback captures this object, so OnDestroy has to drop it.
    engine::Subscription loadStarted_;
};
