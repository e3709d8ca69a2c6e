// The level map's screen: shown over the main menu, closed by its back button or by a chosen
// level.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

class LevelMapView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Button> backBtn;
    engine::Event<> OnLevelMapBackBtnClicked;

    void Show();
    void Hide();
    void BackBtnClicked();

    void Start() override;
    void OnDestroy() override { backClicked_.Reset(); }

    static void Describe(engine::Fields<LevelMapView>& f) {
        f("visual", &LevelMapView::visual);
        f("backBtn", &LevelMapView::backBtn);
    }

private:
    engine::Subscription backClicked_;
};
