#include "platform/scene/Prefab.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/Resources.h"

namespace engine {
namespace detail {

void ThrowKind(const char* expected, const json& got) {
    std::string kind = got.is_null() ? "null" : got.is_string() ? "a text" : got.is_boolean() ? "a boolean"
                     : got.is_number() ? "a number" : got.is_array() ? "a list" : "an object";
    throw FieldError(std::string("expected ") + expected + ", found " + kind);
}

}  // namespace detail

void LoadContext::Register(int id, Object* object) { ids_[id] = object; }

Object* LoadContext::Resolve(const json& value) const {
    if (!value.is_object() || value.size() != 1) detail::ThrowKind("{\"ref\": id}, {\"asset\": path} or null", value);
    if (auto it = value.find("ref"); it != value.end()) {
        if (!it->is_number_integer()) detail::ThrowKind("a whole number id", *it);
        auto found = ids_.find(it->get<int>());
        if (found == ids_.end()) throw FieldError("refers to missing id " + std::to_string(it->get<int>()));
        return found->second;
    }
    if (auto it = value.find("asset"); it != value.end()) {
        if (!it->is_string()) detail::ThrowKind("a resource path", *it);
        if (!resources_) throw FieldError("no resources to find " + it->get<std::string>());
        GameObject* t = resources_->Load(it->get<std::string>());
        if (!t) throw FieldError("no template at " + it->get<std::string>());
        return t;
    }
    if (auto it = value.find("live"); it != value.end()) {
        if (!it->is_number_integer()) detail::ThrowKind("an instance id", *it);
        Object* o = Object::FindByInstanceID(it->get<int>());
        if (!o) throw FieldError("refers to an object that no longer exists");
        return o;
    }
    detail::ThrowKind("{\"ref\": id}, {\"asset\": path} or null", value);
}

json SaveContext::Reference(const Object* object) const {
    if (auto it = ids_.find(object); it != ids_.end()) return json{{"ref", it->second}};
    if (resources_)
        if (auto path = resources_->PathOf(object)) return json{{"asset", *path}};
    return json{{"live", object->GetInstanceID()}};
}

namespace {

struct Where {
    const std::string& file;
    std::string object;
    std::string component;
    std::string Text() const {
        std::string t = file;
        if (!object.empty()) t += ": " + object;
        if (!component.empty()) t += ", " + component;
        return t;
    }
};

[[noreturn]] void Fail(const Where& where, const std::string& what) { throw ContentError(where.Text() + ": " + what); }

int RequireId(const json& entry, const Where& where, const char* what) {
    auto it = entry.find("id");
    if (it == entry.end()) Fail(where, std::string(what) + " has no id");
    if (!it->is_number_integer()) Fail(where, std::string(what) + " id must be a whole number");
    return it->get<int>();
}

void ReadFields(const ComponentType& type, Component& c, const json& fields, LoadContext& ctx, const Where& where,
                std::initializer_list<const char*> skip = {}) {
    if (!fields.is_object()) Fail(where, "fields must be an object");
    void* target = type.cast(&c);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bool skipped = false;
        for (const char* s : skip) skipped |= it.key() == s;
        if (skipped) continue;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) Fail(where, "unknown field " + it.key() + " of " + type.name);
        try {
            f->read(target, it.value(), ctx);
        } catch (const FieldError& e) {
            Fail(where, "field " + it.key() + ": " + e.what());
        } catch (const std::exception& e) {
            Fail(where, "field " + it.key() + ": " + e.what());
        }
    }
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> PrefabLoader::BuildText(const std::string& text, const std::string& file) const {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
    return Build(document, file);
}

std::vector<std::unique_ptr<GameObject>> PrefabLoader::Build(const json& document, const std::string& file) const {
    Where top{file, {}, {}};
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        Fail(top, "expected an object with an \"objects\" list");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") Fail(top, "unknown member " + it.key());

    struct Built {
        const json* entry;
        std::unique_ptr<GameObject> object;
        GameObject* raw;
        std::string label;
        std::vector<std::pair<const json*, Component*>> components;
    };
    std::vector<Built> built;
    LoadContext ctx(resources_);
    std::unordered_set<int> usedIds;
    auto claim = [&](int id, const Where& where) {
        if (!usedIds.insert(id).second) Fail(where, "id " + std::to_string(id) + " is used twice");
    };

    // First every object and component, so references can point anywhere in the file.
    for (const json& entry : document["objects"]) {
        Where where{file, "an object", {}};
        if (!entry.is_object()) Fail(where, "each object must be a JSON object");
        int id = RequireId(entry, where, "object");
        std::string name = entry.value("name", std::string("GameObject"));
        where.object = "object \"" + name + "\" (id " + std::to_string(id) + ")";
        claim(id, where);
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            static const char* known[] = {"id", "name", "tag", "active", "parent", "layer", "transform", "components", "comment"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                Fail(where, "unknown member " + it.key());
        }
        auto go = GameObject::Create(name);
        if (auto t = entry.find("tag"); t != entry.end()) {
            if (!t->is_string()) Fail(where, "tag must be a text");
            go->SetTag(t->get<std::string>());
        }
        if (auto a = entry.find("active"); a != entry.end()) {
            if (!a->is_boolean()) Fail(where, "active must be true or false");
            go->activeSelf_ = a->get<bool>();
        }
        if (auto l = entry.find("layer"); l != entry.end()) {
            if (!l->is_number_integer()) Fail(where, "layer must be a whole number");
            go->SetLayer(l->get<int>());
        }
        if (auto t = entry.find("transform"); t != entry.end()) {
            if (!t->is_object()) Fail(where, "transform must be an object");
            if (auto kind = t->find("type"); kind != t->end()) {
                const ComponentType* type = kind->is_string() ? registry_.Find(kind->get<std::string>()) : nullptr;
                if (!type || !type->isTransform) Fail(where, "unknown transform type " + kind->dump());
                auto fresh = type->create();
                go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(fresh.release())));
            }
        }
        ctx.Register(id, go.get());
        Built b{&entry, nullptr, go.get(), where.object, {}};
        if (auto cs = entry.find("components"); cs != entry.end()) {
            if (!cs->is_array()) Fail(where, "components must be a list");
            for (const json& centry : *cs) {
                Where cw = where;
                if (!centry.is_object()) Fail(cw, "each component must be a JSON object");
                auto typeName = centry.find("type");
                if (typeName == centry.end() || !typeName->is_string()) Fail(cw, "a component without a type");
                cw.component = "component " + typeName->get<std::string>();
                const ComponentType* type = registry_.Find(typeName->get<std::string>());
                if (!type) Fail(cw, "unknown component type " + typeName->get<std::string>());
                if (type->isTransform) Fail(cw, "a transform goes under \"transform\"");
                for (auto it = centry.begin(); it != centry.end(); ++it)
                    if (it.key() != "type" && it.key() != "id" && it.key() != "fields" && it.key() != "enabled" && it.key() != "comment")
                        Fail(cw, "unknown member " + it.key());
                auto component = type->create();
                Component* raw = component.get();
                if (centry.contains("id")) {
                    int cid = RequireId(centry, cw, "component");
                    claim(cid, cw);
                    ctx.Register(cid, raw);
                }
                if (auto en = centry.find("enabled"); en != centry.end()) {
                    if (!en->is_boolean()) Fail(cw, "enabled must be true or false");
                    raw->SetEnabled(en->get<bool>());
                }
                go->AddComponentInstance(std::move(component));
                b.components.emplace_back(&centry, raw);
            }
        }
        b.object = std::move(go);
        built.push_back(std::move(b));
    }

    // Then the hierarchy, in file order.
    std::unordered_map<int, std::size_t> indexById;
    for (std::size_t i = 0; i < built.size(); ++i) indexById[(*built[i].entry)["id"].get<int>()] = i;
    std::vector<int> parentOf(built.size(), -1);
    for (std::size_t i = 0; i < built.size(); ++i) {
        const json& p = built[i].entry->value("parent", json());
        if (p.is_null()) continue;
        Where where{file, built[i].label, {}};
        if (!p.is_number_integer()) Fail(where, "parent must be an object id or null");
        auto it = indexById.find(p.get<int>());
        if (it == indexById.end()) Fail(where, "parent refers to missing object id " + std::to_string(p.get<int>()));
        parentOf[i] = static_cast<int>(it->second);
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        std::size_t steps = 0;
        for (int p = parentOf[i]; p >= 0; p = parentOf[p])
            if (++steps > built.size()) Fail(Where{file, built[i].label, {}}, "parent chain loops");
    }

    // Fields last: every id is known by now.
    for (auto& b : built) {
        Where where{file, b.label, {}};
        if (auto t = b.entry->find("transform"); t != b.entry->end()) {
            const ComponentType* type = registry_.TypeOf(b.raw->transform());
            if (!type) Fail(where, "transform type not registered");
            Where tw = where;
            tw.component = "transform";
            ReadFields(*type, b.raw->transform(), *t, ctx, tw, {"type"});
        }
        for (auto& [centry, component] : b.components) {
            Where cw = where;
            cw.component = "component " + (*centry)["type"].get<std::string>();
            if (auto f = centry->find("fields"); f != centry->end())
                ReadFields(*registry_.TypeOf(*component), *component, *f, ctx, cw);
        }
    }

    std::vector<std::unique_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (parentOf[i] < 0) continue;
        GameObject* parent = built[parentOf[i]].raw;
        built[i].raw->parent_ = parent;
        parent->children_.push_back(std::move(built[i].object));
    }
    for (std::size_t i = 0; i < built.size(); ++i)
        if (parentOf[i] < 0) roots.push_back(std::move(built[i].object));
    for (auto& r : roots) r->RefreshActiveInHierarchy();
    return roots;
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
    const ComponentType* ttype = registry.TypeOf(from.transform());
    if (!ttype) throw ContentError(from.name() + ": transform type not registered");
    if (!dynamic_cast<const Transform*>(&from.transform()) || ttype->name != "Transform") {
        auto fresh = ttype->create();
        to->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(fresh.release())));
    }
    ctx.Map(&from, to.get());
    ctx.Map(&from.transform(), &to->transform());
    pairs.push_back({&from.transform(), &to->transform(), ttype});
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
        ctx.Map(c.get(), raw);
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
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    // Objects first, so that every reference inside the tree has somewhere to point.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> build = [&](const GameObject& from) {
        auto to = CloneNode(from, registry, ctx, pairs);
        for (auto& child : from.children()) {
            if (child->destroyPending()) continue;
            auto copy = build(*child);
            copy->parent_ = to.get();
            to->children_.push_back(std::move(copy));
        }
        to->activeSelf_ = from.activeSelf();
        return to;
    };
    auto copy = build(root);
    for (auto& p : pairs)
        for (auto& f : p.type->fields) f.copy(p.type->cast(const_cast<Component*>(p.from)), p.type->cast(p.to), ctx);
    copy->RefreshActiveInHierarchy();
    return copy;
}

}  // namespace engine
