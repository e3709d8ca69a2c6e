/*
 * Reads the target number from the text at start, then counts up and disables itself on reaching
 * it.
 */
#include "framework/UIAnim/TextCounterAnim.h"

#include <cstdint>
#include <string>

#include "framework/Common/NumberText.h"

void TextCounterAnim::Start() {
    text = GetComponent<engine::Text>();
    if (auto* t = text.get()) defNumb = Framework::Common::ParseFloat(t->text);
}

void TextCounterAnim::Update() {
    if (currNumb < defNumb) {
        // Whole steps can pass a fractional target: 2.5 shows 1, 2, 3 and then stops.
        currNumb += 1;
        if (auto* t = text.get()) t->text = std::to_string(static_cast<std::int64_t>(currNumb));
    }
    if (currNumb >= defNumb) SetEnabled(false);
}
