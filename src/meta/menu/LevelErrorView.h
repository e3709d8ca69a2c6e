// The screen shown when a level's content is refused: what happened, and a button back to the
// menu. The button only raises its event.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelErrorView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Text> titleText;
    engine::ObjRef<engine::Text> reasonText;
    engine::ObjRef<engine::Button> menuBtn;

    engine::Event<> MenuBtnClickedAction;

    // `level` is the number the player knows the level by; `reason` the reader's line.
    void Show(int level, const std::string& reason);
    void Close();
    bool IsShown() const;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelErrorView>& f) {
        f("visual", &LevelErrorView::visual);
        f("titleText", &LevelErrorView::titleText);
        f("reasonText", &LevelErrorView::reasonText);
        f("menuBtn", &LevelErrorView::menuBtn);
    }

private:
    engine::Subscription menu_;
};
