// How a root canvas scales a reference resolution to the screen. The default, Expand, keeps the
// whole 1080 × 1920 portrait reference on screen: on a screen taller than 9:16 it matches the
// width (the extra height is free space), on a wider one it matches the height.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnumRange.h"
#include "platform/core/Math.h"
#include "platform/scene/Fields.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // With MatchWidthOrHeight: 0 matches the width, 1 the height, between blends (log scale).
    float matchWidthOrHeight = 0;
    // With ConstantPixelSize.
    float scaleFactor = 1;

    static void Describe(Fields<CanvasScaler>& f) {
        f("uiScaleMode", &CanvasScaler::uiScaleMode);
        f("referenceResolution", &CanvasScaler::referenceResolution);
        f("screenMatchMode", &CanvasScaler::screenMatchMode);
        f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
        f("scaleFactor", &CanvasScaler::scaleFactor);
    }

    float ScaleFor(float screenWidth, float screenHeight) const;
};

constexpr EnumRange EnumRangeOf(CanvasScaler::ScaleMode) { return {0, 1}; }
constexpr EnumRange EnumRangeOf(CanvasScaler::ScreenMatchMode) { return {0, 2}; }

}  // namespace engine
