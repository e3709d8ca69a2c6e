// Scene and prefab files: a list of objects, each with its transform and components, turned into
// a detached tree of GameObjects; and direct copies of live trees.
//
// {"objects": [{"id": 1, "name": "Hero", "tag": "Hero", "active": true, "parent": null,
//               "transform": {"position": [0, 1, 0]},
//               "components": [{"type": "Walker", "id": 2, "fields": {"target": {"ref": 5}}}]}]}
// An object may instead be a copy of a template's one root ("template": "Templates/Hero"), with
// the object's own members laid over it (see PrefabReader).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

// Bad content: one message naming the file, the object and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefabLoader {
public:
    PrefabLoader(const ComponentRegistry& registry, Resources* resources) : registry_(registry), resources_(resources) {}

    // Builds every root of the document, detached; throws ContentError and keeps nothing on bad input.
    std::vector<std::unique_ptr<GameObject>> Build(const json& document, const std::string& file) const;
    // Parses and builds a file's text.
    std::vector<std::unique_ptr<GameObject>> BuildText(const std::string& text, const std::string& file) const;
    // See CloneTree.
    std::unique_ptr<GameObject> Clone(const GameObject& root) const;

private:
    const ComponentRegistry& registry_;
    Resources* resources_;
};

// Copies a tree of objects directly (no file round trip): same components and field values,
// references inside the tree pointing into the copy. The copy is detached.
std::unique_ptr<GameObject> CloneTree(const GameObject& root, const ComponentRegistry& registry);

}  // namespace engine
