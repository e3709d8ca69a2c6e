#include "platform/scene/Prefab.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/PrefabReader.h"
#include "platform/scene/Resources.h"

namespace engine {
namespace detail {

void ThrowKind(const char* expected, const json& got) {
    std::string kind = got.is_null() ? "null" : got.is_string() ? "a text" : got.is_boolean() ? "a boolean"
                     : got.is_number() ? "a number" : got.is_array() ? "a list" : "an object";
    throw FieldError(std::string("expected ") + expected + ", found " + kind);
}

}  // namespace detail

void LoadContext::Register(int id, Object* object) { ids_.Set(id, object); }

Object* LoadContext::Resolve(const json& value) const {
    if (!value.is_object() || value.size() != 1) detail::ThrowKind("{\"ref\": id}, {\"asset\": path} or null", value);
    if (auto it = value.find("ref"); it != value.end()) {
        // Ids beyond an int are refused, not wrapped onto another object's id.
        std::int64_t id = detail::ReadWhole(*it, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "a whole number id");
        Object* const* found = ids_.Find(static_cast<int>(id));
        if (!found) throw FieldError("refers to missing id " + std::to_string(id));
        return *found;
    }
    if (auto it = value.find("asset"); it != value.end()) {
        if (!it->is_string()) detail::ThrowKind("a resource path", *it);
        if (!resources_) throw FieldError("no resources to find " + it->get<std::string>());
        GameObject* t = resources_->Load(it->get<std::string>());
        if (!t) throw FieldError("no template at " + it->get<std::string>());
        return t;
    }
    // Files name objects of their own or templates, never a live object of the running game.
    detail::ThrowKind("{\"ref\": id}, {\"asset\": path} or null", value);
}

json SaveContext::Reference(const Object* object) const {
    if (auto it = ids_.find(object); it != ids_.end()) return json{{"ref", it->second}};
    if (resources_)
        if (auto path = resources_->PathOf(object)) return json{{"asset", *path}};
    return json{{"live", object->GetInstanceID()}};
}

std::vector<std::unique_ptr<GameObject>> PrefabLoader::BuildText(const std::string& text, const std::string& file) const {
    auto result = PrefabReader(registry_, resources_).ReadText(text, file, PrefabReader::Mode::FirstProblem);
    if (!result.problems.empty()) throw ContentError(result.problems.front().Line());
    return std::move(result.roots);
}

std::vector<std::unique_ptr<GameObject>> PrefabLoader::Build(const json& document, const std::string& file) const {
    auto result = PrefabReader(registry_, resources_).Read(document, file, PrefabReader::Mode::FirstProblem);
    if (!result.problems.empty()) throw ContentError(result.problems.front().Line());
    return std::move(result.roots);
}

namespace {

struct ClonePair {
    const Component* from;
    Component* to;
    const ComponentType* type;
};

std::unique_ptr<GameObject> CloneNode(const GameObject& from, const ComponentRegistry& registry, CloneContext& ctx,
                                      std::vector<ClonePair>& pairs) {
    auto to = GameObject::Create(from.name());
    to->SetTag(from.tag());
    to->SetLayer(from.layer());
    const Transform& original = from.transform();
    const ComponentType* ttype = registry.TypeOf(original);
    if (!ttype) throw ContentError(from.name() + ": transform type not registered");
    const bool plain = ttype->name == "Transform" && typeid(original) == typeid(Transform);
    if (!plain) {
        auto fresh = ttype->create();
        to->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(fresh.release())));
    }
    ctx.Map(from, to.get());
    ctx.Map(original, &to->transform());
    if (plain) {
        // A plain transform holds no references: its values are copied while both are at hand,
        // and as they are (its fields would take the rotation through Euler angles).
        Transform& t = to->transform();
        t.SetLocalPosition(original.localPosition());
        t.SetLocalRotation(original.localRotation());
        t.SetLocalScale(original.localScale());
    } else {
        pairs.push_back({&original, &to->transform(), ttype});
    }
    for (auto& c : from.components()) {
        if (c->IsTransform() || c->destroyPending()) continue;
        const ComponentType* type = registry.TypeOf(*c);
        if (!type) {
            const Component& unregistered = *c;
            throw ContentError(from.name() + ": cannot copy an unregistered component " + TypeName(typeid(unregistered)));
        }
        auto copy = type->create();
        Component* raw = copy.get();
        if (!c->enabled()) raw->SetEnabled(false);
        to->AddComponentInstance(std::move(copy));
        ctx.Map(*c, raw);
        pairs.push_back({c.get(), raw, type});
    }
    return to;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& root, const ComponentRegistry& registry) {
    return PrefabLoader(registry, nullptr).Clone(root);
}

std::unique_ptr<GameObject> PrefabLoader::Clone(const GameObject& root) const {
    const ComponentRegistry& registry = registry_;
    // Sized once from the tree: each object maps itself, its transform and its components.
    std::size_t parts = 0;
    for (std::vector<const GameObject*> count{&root}; !count.empty();) {
        const GameObject* at = count.back();
        count.pop_back();
        parts += 1 + at->components().size();
        for (auto& child : at->children()) count.push_back(child.get());
    }
    CloneContext ctx;
    ctx.Reserve(parts);
    std::vector<ClonePair> pairs;
    pairs.reserve(parts);
    // Objects first, so that every reference inside the tree has somewhere to point. A work list,
    // not recursion: a deep tree costs heap, never stack.
    auto copy = CloneNode(root, registry, ctx, pairs);
    std::vector<std::pair<const GameObject*, GameObject*>> work{{&root, copy.get()}};
    while (!work.empty()) {
        auto [from, to] = work.back();
        work.pop_back();
        to->children_.reserve(from->children().size());
        const auto& children = from->children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // A large tree is past the cache by the time it is copied: the children a few steps
            // ahead, and the parts of the next, are asked for before they are needed.
            if (i + 4 < children.size()) __builtin_prefetch(children[i + 4].get());
            if (i + 2 < children.size()) {
                const GameObject& next = *children[i + 2];
                __builtin_prefetch(next.components().data());
                __builtin_prefetch(&next.transform());
            }
            const auto& child = children[i];
            if (child->destroyPending()) continue;
            auto childCopy = CloneNode(*child, registry, ctx, pairs);
            childCopy->parent_ = to;
            work.emplace_back(child.get(), childCopy.get());
            to->children_.push_back(std::move(childCopy));
        }
        // Its parent came off the work list before it, so the parent's state is final.
        to->activeSelf_ = from->activeSelf();
        to->activeInHierarchy_ = to->activeSelf_ && (!to->parent_ || to->parent_->activeInHierarchy_);
    }
    for (auto& p : pairs) {
        // Each cast is a dynamic_cast through a std::function: once per component, not per field.
        const void* from = p.type->cast(const_cast<Component*>(p.from));
        void* to = p.type->cast(p.to);
        for (auto& f : p.type->fields) f.copy(from, to, ctx);
    }
    return copy;
}

}  // namespace engine
