/*
 * Looks the hero up by tag once, in Awake, and then measures the distance to it on each update
 * until the trigger has fired.
 */
#include "gameplay/triggers/HeroReachControllPointTrigger.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

void HeroReachControllPointTrigger::Awake() { target = engine::World::Current().FindWithTag(heroTag); }

void HeroReachControllPointTrigger::Update() {
    if (!isWork) return;
    engine::GameObject* hero = target.get();
    if (!hero) return;
    engine::Vector3 a = hero->transform().position();
    engine::Vector3 b = transform().position();
    double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    dist = static_cast<float>(d);
    // A distance of 0.150005 still fires, 0.1501 does not.
    if (d <= double(kReachDistance) + kReachRounding) {
        // Cleared before the listeners run, so the first update in reach is also the last to fire.
        isWork = false;
        CallTrigger();
    }
}
