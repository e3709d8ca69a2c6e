/*
 * Turns a parsed scenario target into one live game object or a reason why there is none. Find
 * hands path targets to FindByPath. For the rest it looks the type name up in the registry, lets
 * FindComponent pick the single matching component, and then follows a reference field from it if
 * the target names one. No result is kept between calls, so a lookup sees the world as it stands
 * at that moment.
 */
#include "TargetFinder.h"

#include <set>
#include <vector>

namespace crossroads {

TargetFinder::Found TargetFinder::Find(const Target& target) const {
    if (target.isPath) return FindByPath(target);
    const engine::ComponentType* type = registry_.Find(target.type);
    if (!type) return {nullptr, "no component type " + target.type + " in this build"};
    std::string problem;
    engine::Component* component = FindComponent(target, *type, problem);
    if (!component) return {nullptr, problem};
    if (target.field.empty()) return {&component->gameObject(), {}};
    const engine::FieldInfo* field = type->FindField(target.field);
    if (!field || !field->target) return {nullptr, target.type + " has no reference field " + target.field};
    // The accessor works on the concrete type, so the component goes through the type's own cast
    // first.
    engine::Object* o = field->target(type->cast(component), static_cast<std::size_t>(target.index));
    // A reference may hold an object or a component; a component stands for the object it sits on.
    // A null reference fails both casts and ends in the message below.
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return {go, {}};
    if (auto* c = dynamic_cast<engine::Component*>(o)) return {&c->gameObject(), {}};
    return {nullptr, target.text + " refers to nothing"};
}

TargetFinder::Found TargetFinder::FindByPath(const Target& target) const {
    // "A/B/C" gives the root name "A" and leaves "B/C" for FindChild; without a slash, substr
    // takes the whole path as the root name.
    auto slash = target.path.find('/');
    std::string rootName = target.path.substr(0, slash);
    for (auto& scene : world_.scenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == rootName) {
                // Roots may share a name, so when the child is missing under this one the search
                // goes on to the next.
                engine::GameObject* g = slash == std::string::npos ? root : root->FindChild(target.path.substr(slash + 1));
                if (g) return {g, {}};
            }
    return {nullptr, "no object at " + target.text};
}

engine::Component* TargetFinder::FindComponent(const Target& target, const engine::ComponentType& type,
                                               std::string& problem) const {
    std::vector<engine::Component*> matches;
    // Sorted and without repeats, so that the list a failure shows reads the same every run.
    std::set<std::string> keys;
    world_.ForEachObject([&](engine::GameObject& go) {
        for (auto& c : go.components()) {
            // Components already marked for destruction are skipped, so one being replaced does
            // not count beside its successor. Types are compared by registry entry, that is, by
            // address.
            if (c->destroyPending() || registry_.TypeOf(*c) != &type) continue;
            if (!target.keyed) {
                matches.push_back(c.get());
                continue;
            }
            std::string key = c->ScenarioKey();
            if (key == target.key) matches.push_back(c.get());
            else if (!key.empty()) keys.insert(std::move(key));
        }
        return false;
    });
    // Two matches are as much a failure as none: picking the first would make the scenario depend
    // on the walk's order.
    if (matches.size() == 1) return matches[0];
    if (!target.keyed) {
        problem = matches.empty() ? "no live " + target.type
                                  : std::to_string(matches.size()) + " live " + target.type + " components";
        return nullptr;
    }
    std::string named = target.type + "[" + target.key + "]";
    if (!matches.empty()) {
        problem = std::to_string(matches.size()) + " live " + target.type + " components have the key " + target.key;
        return nullptr;
    }
    problem = "no live " + named;
    if (keys.empty()) {
        problem += " (no live " + target.type + " has a key)";
        return nullptr;
    }
    problem += "; keys there are: ";
    std::size_t listed = 0;
    for (const std::string& key : keys) {
        // With 15 keys, 12 are listed and then ", and 3 more"; with exactly 12 the loop ends
        // before this test can hold.
        if (listed == kMaxKeysListed) {
            problem += ", and " + std::to_string(keys.size() - listed) + " more";
            break;
        }
        problem += (listed++ ? ", " : "") + key;
    }
    return nullptr;
}

}  // namespace crossroads
