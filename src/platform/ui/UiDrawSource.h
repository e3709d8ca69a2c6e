// Appends the UI to the frame's draw list: canvases by sortingOrder (lowest first), each in
// hierarchy order, with canvas-group alpha applied. Add it to the RenderSystem.
#pragma once

#include "platform/render/RenderSystem.h"

namespace engine {

class UiDrawSource final : public IDrawSource {
public:
    void AppendDraws(DrawList& list) override;
};

}  // namespace engine
