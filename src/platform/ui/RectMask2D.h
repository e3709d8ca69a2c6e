// Clips what lies under it to its rectangle: its descendants draw only inside it, and the
// pointer reaches them only there (a button scrolled out of a list cannot be pressed).
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/scene/Fields.h"

namespace engine {

class RectMask2D : public Component {
public:
    static void Describe(Fields<RectMask2D>&) {}

    void Awake() override;
    void OnDestroy() override;

    // The screen rectangle the masks above `go` leave it, or nullopt when none clips it.
    static std::optional<Rect> ClipOf(GameObject& go);
};

}  // namespace engine
