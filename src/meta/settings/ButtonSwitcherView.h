// A switch the player toggles with a button. A press flips the picture at once and is kept for
// the rest of the frame, for the switch's controller to apply.
#pragma once

#include "meta/settings/BaseGoSwitcherView.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"

class ButtonSwitcherView : public Framework::Views::BaseGoSwitcherView {
public:
    engine::ObjRef<engine::Button> changeStateBtn;
    bool onStateChanged = false;
    // The state after the last press; hides the base's, which follows the model as well.
    bool state = false;

    void Start() override;
    void OnDestroy() override;
    void MyLateUpdate() { onStateChanged = false; }
    void ChangeStateBtnClicked();

    static void Describe(engine::Fields<ButtonSwitcherView>& f) {
        f.Inherit<Framework::Views::BaseGoSwitcherView>();
        f("changeStateBtn", &ButtonSwitcherView::changeStateBtn);
    }

private:
    engine::Subscription clicked_;
};
