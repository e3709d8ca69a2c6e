// Where a speech bubble goes on its canvas: near the place the level designed for it, with its
// tail in reach of whoever speaks, inside the screen, and clear of the choice panel below it.
#pragma once

#include <optional>

#include "platform/core/Math.h"

struct SpeechBubbleLayout {
    // Canvas units, the canvas's middle at (0, 0), y up.
    struct Input {
        engine::Vector2 canvasSize;
        engine::Vector2 bubbleSize{520, 134};
        float designedX = 0;           // the bubble's middle as the level places it
        engine::Vector2 speakerTop;    // the top middle of the speaker's drawing
        std::optional<float> panelTop;  // the choice panel's top edge; none without a panel
        float tailLength = 40;         // below the bubble's bottom edge, when straight down
        float cornerInset = 70;        // the rounded corners, where the tail cannot sit
        float margin = 24;             // kept free at the screen's sides and above the panel
        float topMargin = 260;         // the top bar and the step bar stay readable
        float gap = 12;                // between the tail's tip and the speaker
        float maxTailAngle = 55;       // degrees a tail leans before it looks torn off
    };
    struct Placement {
        engine::Vector2 centre;
        float tailX = 0;      // the tail's base along the bottom edge, from the bubble's middle
        float tailAngle = 0;  // degrees anticlockwise from straight down
    };

    static Placement Place(const Input& in);
    // Where the tail's base and tip come to lie.
    static engine::Vector2 TailBase(const Input& in, const Placement& p);
    static engine::Vector2 TailTip(const Input& in, const Placement& p);
};
