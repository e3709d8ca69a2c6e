// A control point: fires once, when the hero comes within reach. The number of these in a level
// is also its number of steps.
#pragma once

#include <string>

#include "gameplay/triggers/BaseTrigger.h"
#include "platform/core/GameObject.h"

class HeroReachControllPointTrigger : public BaseTrigger {
public:
    static constexpr float kReachDistance = 0.15f;
    // World positions are single precision: a hero placed at the reach distance from a point
    // away from the origin measures a few ten-millionths more. This much is still in reach.
    static constexpr double kReachRounding = 1e-5;

    std::string heroTag = "Hero";
    engine::ObjRef<engine::GameObject> target;
    float dist = 0;
    bool isWork = true;

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields<HeroReachControllPointTrigger>& f) { f.Inherit<BaseTrigger>(); }
};
