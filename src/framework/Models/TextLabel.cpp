/*
 * Writes to the Text that Target finds and reads back from it, falling back on the kept copy when
 * there is none.
 */
#include "framework/Models/TextLabel.h"

#include "platform/core/GameObject.h"

void TextLabel::Awake() {
    if (!target) target = gameObject().GetComponent<engine::Text>();
}

// Searches again on each call, so it also works before Awake has run.
engine::Text* TextLabel::Target() const {
    if (auto* t = target.get()) return t;
    return gameObject().GetComponent<engine::Text>();
}

void TextLabel::SetText(std::string text) {
    if (auto* t = Target()) t->text = text;
    kept_ = std::move(text);
}

const std::string& TextLabel::text() const {
    if (auto* t = Target()) return t->text;
    return kept_;
}
