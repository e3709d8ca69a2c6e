// Sizes its object to what a layout group on it would like, along the axes asked (a list made
// at run time grows its scroll content to hold its cells).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnumRange.h"
#include "platform/scene/Fields.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    // Unconstrained leaves the axis alone; MinSize and PreferredSize both take the group's
    // preferred size (a grid has no smaller size of its own).
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void Describe(Fields<ContentSizeFitter>& f) {
        f("horizontalFit", &ContentSizeFitter::horizontalFit);
        f("verticalFit", &ContentSizeFitter::verticalFit);
    }

    void Fit();
    void LateUpdate() override { Fit(); }
};

constexpr EnumRange EnumRangeOf(ContentSizeFitter::FitMode) { return {0, 2}; }

}  // namespace engine
