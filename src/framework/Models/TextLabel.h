// Lets an indicator write to a UI text: an ITextLabel over the Text it names (by default the
// Text on its own object). The engine's Text cannot know the framework's interface itself.
#pragma once

#include <string>

#include "framework/Models/ITextLabel.h"
#include "platform/core/Component.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"

class TextLabel : public engine::Component, public ITextLabel {
public:
    engine::ObjRef<engine::Text> target;

    void Awake() override;
    void SetText(std::string text) override;
    const std::string& text() const override;

    static void Describe(engine::Fields<TextLabel>& f) { f("target", &TextLabel::target); }

private:
    engine::Text* Target() const;
    // What SetText last wrote, answered while no Text is there to hold it.
    std::string kept_;
};
