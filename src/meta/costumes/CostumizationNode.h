// A costume node drawn as skinned sprite meshes: renderer i shows the worn element's mesh i.
#pragma once

#include <vector>

#include "meta/costumes/CostumizationNodeBase.h"
#include "platform/render/SpriteMeshInstance.h"

// Supplies the drawing step for skinned meshes; the base class decides when to draw and passes in
// the element worn in the node's slot.
class CostumizationNode : public CostumizationNodeBase {
public:
    std::vector<engine::ObjRef<engine::SpriteMeshInstance>> spriteMeshInstances;

    static void Describe(engine::Fields<CostumizationNode>& f) {
        f.Inherit<CostumizationNodeBase>();
        f("spriteMeshInstances", &CostumizationNode::spriteMeshInstances);
    }

protected:
    void Draw(const CostumizationSpriteMeshData& element) override {
        for (std::size_t i = 0; i < spriteMeshInstances.size(); ++i) {
            // Stops at the first missing part: with 3 renderers and 2 meshes, 0 and 1 change and 2
            // is reported once.
            if (i >= element.sprite.size()) {
                ReportMissingPart(element, i);
                return;
            }
            // An unset renderer is skipped but still uses up its index.
            if (auto* renderer = spriteMeshInstances[i].get()) renderer->spriteMesh = element.sprite[i];
        }
    }
};
