/*
 * Keeps component types findable by name and by exact C++ type. Add files one ComponentType under
 * both keys: the name map owns it, the type map points at it. TypeOf leaves its answer in the
 * component with the registry's stamp and reuses it only while the stamps match, so the new stamp
 * taken in Add outdates every kept answer at once.
 */
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// One counter serves all registries, so an answer kept under one is not mistaken for another's.
std::uint64_t NextRegistryStamp() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

ComponentRegistry::ComponentRegistry() : stamp_(NextRegistryStamp()) {}

void ComponentRegistry::Add(std::type_index index, ComponentType type) {
    if (byName_.contains(type.name)) throw std::logic_error("component type registered twice: " + type.name);
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // A C++ type added again under a second name is found by both names, but TypeOf then gives the
    // later one.
    byType_[index] = owned.get();
    byName_.emplace(owned->name, std::move(owned));
    stamp_ = NextRegistryStamp();  // a component may keep this type as unknown
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    Component::RegistryAnswer& answer = component.registryAnswer();
    if (answer.stamp == stamp_) return static_cast<const ComponentType*>(answer.type);
    auto it = byType_.find(std::type_index(typeid(component)));
    const ComponentType* type = it == byType_.end() ? nullptr : it->second;
    // A nullptr is kept too, so an unregistered type is not searched for each time.
    answer = {stamp_, type};
    return type;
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
