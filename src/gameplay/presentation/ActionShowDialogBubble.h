// Shows a line in a character's speech bubble for the action's duration.
#pragma once

#include <string>

#include "gameplay/actions/ActionBase.h"
#include "gameplay/presentation/DialogBubbleController.h"

// Opens the bubble and fills in its text on play, then closes it on stop, so the stop is what ends
// the line. A pause leaves the bubble open.
class ActionShowDialogBubble : public ActionBase {
public:
    engine::ObjRef<DialogBubbleController> dialogBubbleController;
    std::string dialogText;

    static void Describe(engine::Fields<ActionShowDialogBubble>& f) {
        f.Inherit<ActionBase>();
        f("dialogBubbleController", &ActionShowDialogBubble::dialogBubbleController);
        f("dialogText", &ActionShowDialogBubble::dialogText);
    }

protected:
    void PlayAction() override {
        if (auto* bubble = dialogBubbleController.get()) {
            bubble->Show();
            bubble->SetText(dialogText);
        }
    }
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {
        // Hides the bubble whatever it now says, so if two actions share one, the first to stop
        // also closes the other's line.
        if (auto* bubble = dialogBubbleController.get()) bubble->Hide();
    }
};
