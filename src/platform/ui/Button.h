// A control that raises onClick when pressed and released over it while interactable. A button
// that is not interactable still takes the press (nothing behind it gets it) but never clicks.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    static void Describe(Fields<Button>& f) { f.Inherit<Selectable>(); }

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
