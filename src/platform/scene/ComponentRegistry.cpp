#include "platform/scene/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void ComponentRegistry::Add(std::type_index index, ComponentType type) {
    if (byName_.contains(type.name)) throw std::logic_error("component type registered twice: " + type.name);
    auto owned = std::make_unique<ComponentType>(std::move(type));
    byType_[index] = owned.get();
    byName_.emplace(owned->name, std::move(owned));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    auto it = byType_.find(std::type_index(typeid(component)));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, _] : byName_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void RegisterEngineTypes(ComponentRegistry& registry) {
    // Transform has no Describe of its own so that derived transforms can choose their fields.
    ComponentType type;
    type.name = "Transform";
    type.create = [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); };
    type.cast = [](Component* c) -> void* { return dynamic_cast<Transform*>(c); };
    Fields<Transform> f;
    DescribeTransform(f);
    type.fields = f.list();
    type.isTransform = true;
    registry.Add(std::type_index(typeid(Transform)), std::move(type));
}

}  // namespace engine
