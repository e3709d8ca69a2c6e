// The speech bubble next to a character.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Text.h"

// Switches a visual object on and off and sets the text in it, each through its own optional
// reference, so a bubble lacking one still works with the other. Hiding keeps the text, which
// reappears at the next Show unless SetText replaces it.
class DialogBubbleController : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Text> textMeshPro;

    void Show() {
        if (auto* v = visual.get()) v->SetActive(true);
    }
    void SetText(const std::string& _text) {
        if (auto* t = textMeshPro.get()) t->text = _text;
    }
    void Hide() {
        if (auto* v = visual.get()) v->SetActive(false);
    }

    static void Describe(engine::Fields<DialogBubbleController>& f) {
        f("visual", &DialogBubbleController::visual);
        f("textMeshPro", &DialogBubbleController::textMeshPro);
    }
};
