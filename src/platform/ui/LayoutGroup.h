// Places the children of its object (a list made at run time); the size it would like lets a
// ContentSizeFitter on the same object grow it to hold them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectOffset.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;

    // Places the children that take part: active ones with a rect transform, in order.
    virtual void Arrange() = 0;
    // The size that holds those children, padding included, in the object's units.
    virtual Vector2 PreferredSize() const = 0;

    // The object's groups and size fitter, brought up to date: groups arrange, then the fitter
    // sizes the object. Cheap when nothing changed; called by what reads the layout.
    static void Refresh(GameObject& go);

    void LateUpdate() override { Refresh(gameObject()); }

protected:
    std::vector<RectTransform*> LaidOutChildren() const;
};

}  // namespace engine
