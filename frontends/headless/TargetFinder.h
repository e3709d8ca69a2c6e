// Finds the live object a scenario target names: by path, by a reference field of the one live
// component of a type, or by the key a component made at run time gives.
#pragma once

#include <cstddef>
#include <string>

#include "Scenario.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistry.h"

namespace crossroads {

class TargetFinder {
public:
    TargetFinder(const engine::World& world, const engine::ComponentRegistry& registry)
        : world_(world), registry_(registry) {}

    struct Found {
        engine::GameObject* object = nullptr;
        std::string problem;  // why nothing was found
    };
    Found Find(const Target& target) const;

    // A failure lists the keys that exist, so a typo shows; no more than this many of them.
    static constexpr std::size_t kMaxKeysListed = 12;

private:
    Found FindByPath(const Target& target) const;
    // The one live component the target's type (and key, when it has one) picks out.
    engine::Component* FindComponent(const Target& target, const engine::ComponentType& type, std::string& problem) const;

    const engine::World& world_;
    const engine::ComponentRegistry& registry_;
};

}  // namespace crossroads
