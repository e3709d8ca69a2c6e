// A sprite (or a flat colour) filling its rectangle; a filled image shows only part of itself,
// as progress bars do.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0..1 of the image shown when type is Filled.
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the starting edge.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    static void Describe(Fields<Image>& f) {
        f.Inherit<Graphic>();
        f("sprite", &Image::sprite);
        f("type", &Image::type);
        f("fillMethod", &Image::fillMethod);
        f("fillAmount", &Image::fillAmount);
        f("fillOrigin", &Image::fillOrigin);
        f("fillClockwise", &Image::fillClockwise);
        f("preserveAspect", &Image::preserveAspect);
    }

    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one pixel a unit).
    void SetNativeSize();
    void AppendDraw(DrawList& list, float alpha) override;
};

}  // namespace engine
