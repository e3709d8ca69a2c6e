// How a designer-set field of each value type reads from and writes to scene files.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/ContentLimits.h"
#include "platform/scene/IdTable.h"
#include "platform/core/EnumRange.h"

namespace engine {

using json = nlohmann::json;

// Bad content: the message says what was wrong; the loader adds the file, object and field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources;

// The objects of one file being built, by the ids the file gives them.
class LoadContext {
public:
    explicit LoadContext(Resources* resources) : resources_(resources) {}
    void Register(int id, Object* object);
    // Room for `count` ids, so that a large file's table is sized once.
    void Reserve(std::size_t count) { ids_.Reserve(count); }
    bool Has(int id) const { return ids_.Find(id) != nullptr; }
    // {"ref": id} (same file) or {"asset": "path"} (a template).
    Object* Resolve(const json& value) const;

private:
    IdTable<Object*> ids_;
    Resources* resources_;
};

// Gives every object written a file id, so that references inside the written tree stay inside it.
class SaveContext {
public:
    explicit SaveContext(Resources* resources) : resources_(resources) {}
    int Assign(const Object* object) {
        int id = static_cast<int>(ids_.size()) + 1;
        ids_.emplace(object, id);
        return id;
    }
    json Reference(const Object* object) const;

private:
    std::unordered_map<const Object*, int> ids_;
    Resources* resources_;
};

// Maps the objects of a copied tree to their copies, so references inside the tree follow it.
// Keyed by the originals' instance ids: unique among live objects, and handed out in sequence as
// the tree was made, so the map is written and read in order.
class CloneContext {
public:
    void Map(const Object& original, Object* copy) { map_.Set(original.GetInstanceID(), copy); }
    void Reserve(std::size_t count) { map_.Reserve(count); }
    // The copy of `original` when it is inside the copied tree, else `original` itself.
    Object* Follow(const Object& original) const {
        Object* const* copy = map_.Find(original.GetInstanceID());
        return copy ? *copy : const_cast<Object*>(&original);
    }

private:
    IdTable<Object*> map_;
};

template <class V, class Enable = void>
struct FieldCodec;

// Copies a field's value into a copy of its component. Values are assigned; references are
// remapped into the copied tree.
template <class V, class Enable = void>
struct FieldCopier {
    static void Copy(const V& from, V& to, CloneContext&) { to = from; }
};

template <class T>
class Fields;

template <class T>
concept Describable = requires(Fields<T>& f) { T::Describe(f); };

namespace detail {
[[noreturn]] void ThrowKind(const char* expected, const json& got);
// A whole number of the file within [min, max], whatever JSON kind holds it; never wraps.
std::int64_t ReadWhole(const json& j, std::int64_t min, std::int64_t max, const char* expected = "a whole number");
// A number that fits a float and stays within `bound` either side of zero.
float ReadFloat(const json& j, double bound = limits::kMaxMagnitude);
// "number out of range (-1000 to 1000)"
FieldError OutOfRange(double bound);
// The referenced object as the field's type wants it (a GameObject or one of its components).
template <class T>
T* AsTarget(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go;
        if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
        return nullptr;
    } else {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        return nullptr;
    }
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) detail::ThrowKind("true or false", j);
        v = j.get<bool>();
    }
    static json Write(const bool& v, SaveContext&) { return v; }
};

template <class V>
    requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> {
    static void Read(const json& j, V& v, LoadContext&) {
        // Wider than 63 bits are out of any field's range anyway.
        constexpr std::int64_t max = sizeof(V) >= 8 ? std::numeric_limits<std::int64_t>::max()
                                                    : static_cast<std::int64_t>(std::numeric_limits<V>::max());
        v = static_cast<V>(detail::ReadWhole(j, static_cast<std::int64_t>(std::numeric_limits<V>::min()), max));
    }
    static json Write(const V& v, SaveContext&) { return v; }
};

template <class V>
    requires std::is_floating_point_v<V>
struct FieldCodec<V> {
    static void Read(const json& j, V& v, LoadContext&) { v = static_cast<V>(detail::ReadFloat(j)); }
    static json Write(const V& v, SaveContext&) { return v; }
};

template <class V>
concept HasEnumRange = requires(V v) {
    { EnumRangeOf(v) } -> std::same_as<EnumRange>;
};

// Only the values the enumeration declares: anything else would reach switch statements that
// have no case for it.
template <class V>
    requires std::is_enum_v<V>
struct FieldCodec<V> {
    static_assert(HasEnumRange<V>, "an enumeration read from files declares its values with EnumRangeOf");
    static void Read(const json& j, V& v, LoadContext&) {
        constexpr EnumRange range = EnumRangeOf(V{});
        v = static_cast<V>(detail::ReadWhole(j, range.first, range.last, "a whole number (an enumeration value)"));
    }
    static json Write(const V& v, SaveContext&) { return static_cast<std::int64_t>(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) detail::ThrowKind("a text", j);
        if (j.get_ref<const std::string&>().size() > limits::kMaxTextBytes) throw FieldError("a text longer than the bound");
        v = j.get<std::string>();
    }
    static json Write(const std::string& v, SaveContext&) { return v; }
};

namespace detail {
template <std::size_t N>
std::array<float, N> ReadFloats(const json& j, double bound = limits::kMaxMagnitude) {
    if (!j.is_array() || j.size() != N) ThrowKind(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]", j);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = ReadFloat(j[i], bound);
    return out;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const json& j, Vector2& v, LoadContext&) {
        auto a = detail::ReadFloats<2>(j);
        v = {a[0], a[1]};
    }
    static json Write(const Vector2& v, SaveContext&) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const json& j, Vector3& v, LoadContext&) {
        // Two numbers are a point in the plane.
        if (j.is_array() && j.size() == 2) {
            auto a = detail::ReadFloats<2>(j);
            v = {a[0], a[1], 0};
            return;
        }
        auto a = detail::ReadFloats<3>(j);
        v = {a[0], a[1], a[2]};
    }
    static json Write(const Vector3& v, SaveContext&) { return json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const json& j, Quaternion& v, LoadContext& ctx) {
        Vector3 e;
        FieldCodec<Vector3>::Read(j, e, ctx);
        v = Quaternion::Euler(e);
    }
    static json Write(const Quaternion& v, SaveContext& ctx) { return FieldCodec<Vector3>::Write(v.EulerAngles(), ctx); }
};

// Colours as [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const json& j, Color& v, LoadContext&);
    static json Write(const Color& v, SaveContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

// Rectangles as [x, y, width, height]; a negative size is no rectangle.
template <>
struct FieldCodec<Rect> {
    static void Read(const json& j, Rect& v, LoadContext&) {
        if (!j.is_array() || j.size() != 4) detail::ThrowKind("[x, y, width, height]", j);
        float a[4];
        for (std::size_t i = 0; i < 4; ++i) a[i] = detail::ReadFloat(j[i]);
        if (a[2] < 0 || a[3] < 0) throw FieldError("a rectangle of negative width or height");
        v = {a[0], a[1], a[2], a[3]};
    }
    static json Write(const Rect& v, SaveContext&) { return json::array({v.x, v.y, v.width, v.height}); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const json& j, std::vector<V>& v, LoadContext& ctx) {
        if (!j.is_array()) detail::ThrowKind("a list", j);
        if (j.size() > limits::kMaxListEntries) throw FieldError("a list longer than the bound");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::Read(j[i], v[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static json Write(const std::vector<V>& v, SaveContext& ctx) {
        json out = json::array();
        for (const auto& x : v) out.push_back(FieldCodec<V>::Write(x, ctx));
        return out;
    }
};

template <class T>
struct FieldCodec<ObjRef<T>> {
    static void Read(const json& j, ObjRef<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        Object* o = ctx.Resolve(j);
        T* target = detail::AsTarget<T>(o);
        if (!target) throw FieldError("refers to an object that is not a " + TypeName<T>());
        v = target;
    }
    static json Write(const ObjRef<T>& v, SaveContext& ctx) {
        const T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return ctx.Reference(t);
        else return ctx.Reference(dynamic_cast<const Object*>(t));
    }
};

template <class T>
struct FieldCopier<ObjRef<T>> {
    static void Copy(const ObjRef<T>& from, ObjRef<T>& to, CloneContext& ctx) {
        T* t = from.get();
        if (!t) {
            to = nullptr;
            return;
        }
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>) o = t;
        else o = dynamic_cast<const Object*>(t);
        to = o ? detail::AsTarget<T>(ctx.Follow(*o)) : nullptr;
    }
};

template <class V>
struct FieldCopier<std::vector<V>> {
    static void Copy(const std::vector<V>& from, std::vector<V>& to, CloneContext& ctx) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCopier<V>::Copy(from[i], to[i], ctx);
    }
};

}  // namespace engine
