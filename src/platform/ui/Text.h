// A text label in its rectangle. Not a raycast target unless asked, so a label over a button
// never keeps the press from it.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    // Canvas units; the draw list carries screen pixels.
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A font resource path for the front end; empty for its default font.
    std::string font;

    Text() {
        color = Color{0.196f, 0.196f, 0.196f, 1};
        raycastTarget = false;
    }

    static void Describe(Fields<Text>& f) {
        f.Inherit<Graphic>();
        f("text", &Text::text);
        f("fontSize", &Text::fontSize);
        f("alignment", &Text::alignment);
        f("font", &Text::font);
    }

    void AppendDraw(DrawList& list, float alpha) override;
};

}  // namespace engine
