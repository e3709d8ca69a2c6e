// A costume node drawn as plain sprites: renderer i shows the sprite of the worn element's mesh i.
#pragma once

#include <vector>

#include "meta/costumes/CostumizationNodeBase.h"
#include "platform/render/SpriteRenderer.h"

class CostumizationNodeSpriteRender : public CostumizationNodeBase {
public:
    std::vector<engine::ObjRef<engine::SpriteRenderer>> spriteRenderer;

    static void Describe(engine::Fields<CostumizationNodeSpriteRender>& f) {
        f.Inherit<CostumizationNodeBase>();
        f("spriteRenderer", &CostumizationNodeSpriteRender::spriteRenderer);
    }

protected:
    void Draw(const CostumizationSpriteMeshData& element) override {
        for (std::size_t i = 0; i < spriteRenderer.size(); ++i) {
            if (i >= element.sprite.size()) {
                ReportMissingPart(element, i);
                return;
            }
            if (auto* renderer = spriteRenderer[i].get()) renderer->sprite = element.sprite[i];
        }
    }
};
