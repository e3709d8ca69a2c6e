// The designer-set fields of a type, listed once in its `static void Describe(Fields<T>&)`;
// the file loader, the scenario runner and error messages all read this list.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace engine {

// One field, type-erased: `object` points at an instance of the described type.
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const json& value, LoadContext& ctx)> read;
    std::function<json(const void* object, SaveContext& ctx)> write;
    // For reference fields: the object referenced (element `index` of a list), else nullptr.
    std::function<Object*(void* object, std::size_t index)> target;
    // A reference field holding a list (whose elements `target` reaches by index).
    bool list = false;
    // For reference fields: the name of the type referenced (of an element, for a list).
    std::string refType;
    // Copies the field from one instance to another (a copy of the same object tree).
    std::function<void(const void* from, void* to, CloneContext& ctx)> copy;
};

namespace detail {
inline double LargestPart(float v) { return v < 0 ? -v : v; }
inline double LargestPart(const Vector2& v) { return std::max(LargestPart(v.x), LargestPart(v.y)); }
inline double LargestPart(const Vector3& v) { return std::max({LargestPart(v.x), LargestPart(v.y), LargestPart(v.z)}); }

template <class V>
struct RefTarget {
    static constexpr bool isRef = false;
    static constexpr bool isList = false;
    static Object* Get(const V&, std::size_t) { return nullptr; }
    static std::string Type() { return {}; }
};
template <class T>
struct RefTarget<ObjRef<T>> {
    static constexpr bool isRef = true;
    static constexpr bool isList = false;
    static std::string Type() { return TypeName<T>(); }
    static Object* Get(const ObjRef<T>& r, std::size_t index) {
        if (index != 0) return nullptr;
        T* t = r.get();
        if constexpr (std::is_base_of_v<Object, T>) return t;
        else return dynamic_cast<Object*>(t);
    }
};
template <class T>
struct RefTarget<std::vector<ObjRef<T>>> {
    static constexpr bool isRef = true;
    static constexpr bool isList = true;
    static std::string Type() { return TypeName<T>(); }
    static Object* Get(const std::vector<ObjRef<T>>& list, std::size_t index) {
        return index < list.size() ? RefTarget<ObjRef<T>>::Get(list[index], 0) : nullptr;
    }
};
}  // namespace detail

template <class T>
class Fields {
public:
    // A data member (of T or of one of its bases).
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    Fields& operator()(std::string name, M C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](void* o, const json& j, LoadContext& ctx) {
            FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, ctx);
        };
        info.write = [member](const void* o, SaveContext& ctx) {
            return FieldCodec<M>::Write(static_cast<const T*>(o)->*member, ctx);
        };
        info.copy = [member](const void* from, void* to, CloneContext& ctx) {
            FieldCopier<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
        };
        if constexpr (detail::RefTarget<M>::isRef) {
            info.target = [member](void* o, std::size_t index) {
                return detail::RefTarget<M>::Get(static_cast<T*>(o)->*member, index);
            };
            info.list = detail::RefTarget<M>::isList;
            info.refType = detail::RefTarget<M>::Type();
        }
        list_.push_back(std::move(info));
        return *this;
    }

    // A value reached through a getter and a setter; `bound`, when given, is how far from zero
    // any of its numbers may be (tighter than the bound every number keeps).
    template <class V, class C, class S>
        requires std::is_base_of_v<C, T>
    Fields& Property(std::string name, V (C::*getter)() const, void (S::*setter)(V), double bound = 0) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [setter, bound](void* o, const json& j, LoadContext& ctx) {
            std::decay_t<V> v{};
            FieldCodec<std::decay_t<V>>::Read(j, v, ctx);
            if constexpr (requires { detail::LargestPart(v); })
                if (bound > 0 && detail::LargestPart(v) > bound) throw detail::OutOfRange(bound);
            (static_cast<T*>(o)->*setter)(v);
        };
        info.write = [getter](const void* o, SaveContext& ctx) {
            return FieldCodec<std::decay_t<V>>::Write((static_cast<const T*>(o)->*getter)(), ctx);
        };
        info.copy = [getter, setter](const void* from, void* to, CloneContext&) {
            (static_cast<T*>(to)->*setter)((static_cast<const T*>(from)->*getter)());
        };
        list_.push_back(std::move(info));
        return *this;
    }

    // The fields of a base class, listed by its own Describe.
    template <class B>
        requires std::is_base_of_v<B, T>
    Fields& Inherit() {
        Fields<B> base;
        B::Describe(base);
        for (auto& info : base.list()) {
            FieldInfo adapted;
            adapted.name = info.name;
            adapted.list = info.list;
            adapted.read = [r = info.read](void* o, const json& j, LoadContext& ctx) {
                r(static_cast<B*>(static_cast<T*>(o)), j, ctx);
            };
            adapted.write = [w = info.write](const void* o, SaveContext& ctx) {
                return w(static_cast<const B*>(static_cast<const T*>(o)), ctx);
            };
            if (info.target)
                adapted.target = [t = info.target](void* o, std::size_t i) { return t(static_cast<B*>(static_cast<T*>(o)), i); };
            adapted.copy = [c = info.copy](const void* from, void* to, CloneContext& ctx) {
                c(static_cast<const B*>(static_cast<const T*>(from)), static_cast<B*>(static_cast<T*>(to)), ctx);
            };
            list_.push_back(std::move(adapted));
        }
        return *this;
    }

    const std::vector<FieldInfo>& list() const { return list_; }
    const FieldInfo* Find(std::string_view name) const {
        for (auto& f : list_)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<FieldInfo> list_;
};

template <class T>
const Fields<T>& FieldsOf() {
    static const Fields<T> fields = [] {
        Fields<T> f;
        T::Describe(f);
        return f;
    }();
    return fields;
}

// Reads a JSON object into a described value; every member must name a known field.
template <class T>
void ReadDescribed(const json& j, T& value, LoadContext& ctx) {
    if (!j.is_object()) detail::ThrowKind("an object", j);
    const auto& fields = FieldsOf<T>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = fields.Find(it.key());
        if (!f) throw FieldError("unknown field " + it.key() + " of " + TypeName<T>());
        try {
            f->read(&value, it.value(), ctx);
        } catch (const FieldError& e) {
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

template <class T>
json WriteDescribed(const T& value, SaveContext& ctx) {
    json out = json::object();
    for (const auto& f : FieldsOf<T>().list()) out[f.name] = f.write(&value, ctx);
    return out;
}

// Plain designer records (not components) with a Describe of their own.
template <class S>
    requires(Describable<S> && !std::is_base_of_v<Object, S>)
struct FieldCodec<S> {
    static void Read(const json& j, S& v, LoadContext& ctx) { ReadDescribed(j, v, ctx); }
    static json Write(const S& v, SaveContext& ctx) { return WriteDescribed(v, ctx); }
};

// A record's members may hold references: copy it field by field.
template <class S>
    requires(Describable<S> && !std::is_base_of_v<Object, S>)
struct FieldCopier<S> {
    static void Copy(const S& from, S& to, CloneContext& ctx) {
        to = from;
        for (const auto& f : FieldsOf<S>().list()) f.copy(&from, &to, ctx);
    }
};

}  // namespace engine
