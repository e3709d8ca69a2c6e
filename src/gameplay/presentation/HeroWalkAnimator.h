// The hero in motion: while his place changes sideways (a walk action moving him) his layers
// show the walk frames and the figure bobs; when he stops they show the standing picture, the
// figure breathes and now and then he blinks. Which picture each layer shows stays the costume nodes' choice; the
// figure node's own place and size are this component's.
#pragma once

#include <vector>

#include "gameplay/presentation/WalkCycle.h"
#include "gameplay/presentation/WalkLayer.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Fields.h"

class HeroWalkAnimator : public engine::Component {
public:
    // The drawing's layers, all shown in the same frame.
    std::vector<engine::ObjRef<engine::SpriteRenderer>> layers;
    // The node that holds the layers: it bobs in the walk and breathes while he stands.
    engine::ObjRef<engine::Transform> figure;
    float stride = WalkCycle::Settings{}.stride;  // units of sideways travel from one walk frame to the next
    float bob = 0.03f;          // units the figure rises in the frames with a foot lifted
    float breath = 0.012f;      // how much taller the figure grows at the top of a breath
    float breathPeriod = 2.8f;  // seconds of one breath
    float blinkEvery = 3.6f;    // seconds stood before each blink; 0: he never blinks
    float blinkFor = 0.14f;     // seconds the eyes stay closed
    // Where the soles are in the figure's own units (the shipped art: 272 of 300 pixels down, centre
    // pivot): they stay on the ground while he breathes.
    float feet = -1.22f;

    static void Describe(engine::Fields<HeroWalkAnimator>& f) {
        f("layers", &HeroWalkAnimator::layers)("figure", &HeroWalkAnimator::figure)("stride", &HeroWalkAnimator::stride);
        f("bob", &HeroWalkAnimator::bob)("breath", &HeroWalkAnimator::breath)("breathPeriod", &HeroWalkAnimator::breathPeriod);
        f("feet", &HeroWalkAnimator::feet)("blinkEvery", &HeroWalkAnimator::blinkEvery)("blinkFor", &HeroWalkAnimator::blinkFor);
    }

    void OnEnable() override { fresh_ = true; }
    void Start() override { Bind(); }
    void LateUpdate() override;
    void OnDisable() override;

    const WalkCycle& cycle() const { return cycle_; }

private:
    void Bind();
    void Apply();
    int Shown() const;
    WalkCycle::Settings Settings() const;

    WalkCycle cycle_;
    std::vector<WalkLayer> shown_;
    engine::Vector3 last_{};
    engine::Vector3 figurePlace_{}, figureScale_{1, 1, 1};
    bool bound_ = false;
    bool fresh_ = true;  // enabled since the last step: his place then is where he starts from
};
