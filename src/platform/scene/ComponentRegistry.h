// Every component type that scene files may name: how to make one and its designer-set fields.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // The component as the described type (the pointer the field functions expect).
    std::function<void*(Component*)> cast;
    std::vector<FieldInfo> fields;
    bool isTransform = false;

    const FieldInfo* FindField(std::string_view field) const {
        for (auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

class ComponentRegistry {
public:
    ComponentRegistry();
    template <class T>
    void Register(std::string name) {
        ComponentType type;
        type.name = name;
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        if constexpr (Describable<T>) type.fields = FieldsOf<T>().list();
        type.isTransform = std::is_base_of_v<Transform, T>;
        Add(std::type_index(typeid(T)), std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    // The registered type of a live component (its exact dynamic type), or nullptr.
    const ComponentType* TypeOf(const Component& component) const;
    std::vector<std::string> Names() const;

    void Add(std::type_index index, ComponentType type);

private:
    // Looked up by a view of the name (a scene file's text, a scenario's target) with no key made.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::unique_ptr<ComponentType>, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
    // Unique to this registry as its types stand: a component keeps TypeOf's answer under it.
    std::uint64_t stamp_;
};

// The transform fields every kind of transform shares; derived transforms call it first.
template <class T>
    requires std::is_base_of_v<Transform, T>
void DescribeTransform(Fields<T>& f) {
    f.Property("position", &Transform::localPosition, &Transform::SetLocalPosition, limits::kMaxPosition);
    f.Property("rotation", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, limits::kMaxRotation);
    f.Property("scale", &Transform::localScale, &Transform::SetLocalScale, limits::kMaxScale);
}

// The engine's own types (Transform).
void RegisterEngineTypes(ComponentRegistry& registry);

}  // namespace engine
