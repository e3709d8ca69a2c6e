#include "platform/scene/PrefabReader.h"

#include <algorithm>
#include <initializer_list>

#include "platform/scene/ContentDocument.h"
#include "platform/scene/ContentJson.h"
#include "platform/scene/ContentLimits.h"
#include "platform/scene/IdTable.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"

namespace engine {
namespace {

// Ends a read early: at the first problem when the game reads, or when a problem leaves nothing
// sound to read on.
struct StopReading {};

using Value = ContentDocument::Value;

bool Known(std::string_view key, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
}

// An id, reference or parent: a whole number that fits an int, never wrapped into one.
std::optional<int> IntOf(Value j) {
    if (j.is_number_unsigned()) {
        auto u = j.whole();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    auto x = j.integer();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(x);
}

std::string IdProblem(Value j) {
    return j.is_number_integer() ? "id " + j.IntegerText() + " does not fit a whole number of 32 bits" : "id must be a whole number";
}

}  // namespace

class PrefabReader::Reading {
public:
    Reading(const ComponentRegistry& registry, Resources* resources, const std::string& file, PrefabReader::Mode mode,
            PrefabReader::Result& result)
        : registry_(registry), resources_(resources), file_(file), mode_(mode), result_(result), ctx_(resources) {}

    void Problem(const std::string& where, const std::string& message) {
        result_.problems.push_back({file_, where, message});
        if (mode_ == PrefabReader::Mode::FirstProblem) throw StopReading{};
        if (result_.problems.size() >= limits::kMaxProblems) {
            result_.problems.push_back({file_, {}, "more problems not listed"});
            throw StopReading{};
        }
    }
    [[noreturn]] void Fatal(const std::string& where, const std::string& message) {
        result_.problems.push_back({file_, where, message});
        throw StopReading{};
    }

    void Run(Value doc) {
        Value objects = doc.Find("objects");
        if (!doc.is_object() || !objects.is_array()) Fatal({}, "expected an object with an \"objects\" list");
        for (std::size_t i = 0; i < doc.size(); ++i)
            if (!Known(doc.KeyAt(i), {"objects", "comment"})) Problem({}, "unknown member " + std::string(doc.KeyAt(i)));
        if (objects.size() > limits::kMaxObjects)
            Fatal("objects", std::to_string(objects.size()) + " objects, more than " + std::to_string(limits::kMaxObjects));

        // Sized once from the list: an object owns an id and usually a component or two.
        entries_.reserve(objects.size());
        owners_.Reserve(2 * objects.size());
        ctx_.Reserve(2 * objects.size());
        std::size_t index = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) ReadObject(objects.At(i), ++index);
        ReadHierarchy();
        ReadAllFields();
        if (!result_.problems.empty()) return;
        Assemble();
    }

private:
    // Labels are made only when a line needs one: a problem, or the checker's list at the end.
    struct Part {
        Value fields;
        Component* component;
        const ComponentType* type;
        std::optional<int> id;
    };
    struct Entry {
        // Its members the later passes read, found while the object is read.
        Value parentMember;
        Value transformMember;
        // As the file names the object ("GameObject" when it does not), and its id or place.
        std::string_view givenName;
        std::optional<int> id;
        std::size_t index = 0;
        std::unique_ptr<GameObject> object;
        GameObject* raw = nullptr;
        std::vector<Part> parts;
        int parent = -1;  // index into entries_
        // Of a template instance: how many generations of objects its template adds below it (0
        // for a template without children), and the labels of what the template made, for the
        // checker's lines.
        int templateHeight = 0;
        std::vector<std::pair<const Object*, std::string>> templateLabels;
    };
    // Whose an id is: an object (part < 0) or one of its components, by place in entries_.
    struct Owner {
        std::uint32_t entry;
        int part;
    };

    // "object \"Hero\" (id 2)": an instance without a name of its own is called as its
    // template's root is, once that is read.
    static std::string Label(const Entry& e) { return ObjectLabel(e.raw ? std::string_view(e.raw->name()) : e.givenName, e); }
    static std::string ObjectLabel(std::string_view name, const Entry& e) {
        std::string label = "object \"";
        label += name;
        label += e.id ? "\" (id " + std::to_string(*e.id) + ")" : "\" (#" + std::to_string(e.index) + ")";
        return label;
    }
    static std::string Label(const Entry& e, const Part& part) { return ComponentLabel(e, part.type->name, part.id); }
    static std::string ComponentLabel(const Entry& e, std::string_view type, std::optional<int> id) {
        std::string label = Label(e) + ", component ";
        label += type;
        if (id) label += " (id " + std::to_string(*id) + ")";
        return label;
    }
    std::string Label(const Owner& owner) const {
        const Entry& e = owner.entry < entries_.size() ? entries_[owner.entry] : *building_;
        if (owner.part < 0) return ObjectLabel(e.givenName, e);
        return Label(e, e.parts[static_cast<std::size_t>(owner.part)]);
    }

    // The generations of objects below `root`, counted without recursion.
    static int HeightBelow(const GameObject& root) {
        int height = 0;
        std::vector<std::pair<const GameObject*, int>> work{{&root, 0}};
        while (!work.empty()) {
            auto [at, level] = work.back();
            work.pop_back();
            height = std::max(height, level);
            for (auto& child : at->children()) work.emplace_back(child.get(), level + 1);
        }
        return height;
    }

    // Every object and component a template made, named after the instance and the template so
    // that a rule's line leads to the file that holds it.
    void LabelTemplateParts(Entry& e, const std::string& path) {
        std::vector<std::pair<const GameObject*, std::string>> work{{e.raw, Label(e) + ", template " + path}};
        while (!work.empty()) {
            auto [at, label] = work.back();
            work.pop_back();
            if (at != e.raw) e.templateLabels.emplace_back(at, label);
            for (auto& c : at->components()) {
                if (c->IsTransform()) continue;
                const ComponentType* type = registry_.TypeOf(*c);
                e.templateLabels.emplace_back(c.get(), label + ", component " + (type ? type->name : std::string("?")));
            }
            for (auto& child : at->children()) work.emplace_back(child.get(), label + ": object \"" + child->name() + "\"");
        }
    }

    // `owner` is the object being read or its next component; `label` names it for the line.
    template <class MakeLabel>
    bool Claim(int id, Owner owner, MakeLabel&& label) {
        auto [held, fresh] = owners_.Insert(id, owner);
        if (!fresh) Problem(label(), "id " + std::to_string(id) + " is used twice, also by " + Label(*held));
        return fresh;
    }

    // The copy of the one root of the template `value` names, or nullptr after a problem. The
    // template is read through the resources, so templates it needs in turn count towards the
    // bound and a template that needs itself is found, whether it names it as asset or instance.
    std::unique_ptr<GameObject> Instantiate(Entry& e, Value value) {
        if (!value.is_string() || value.text().empty()) {
            Problem(Label(e) + ", field template", "template must be the path of a template");
            return nullptr;
        }
        std::string path(value.text());
        std::string where = Label(e) + ", template " + path;
        if (!resources_) {
            Problem(where, "no resources to find the template in");
            return nullptr;
        }
        std::string error;
        try {
            GameObject* source = resources_->Load(path);
            if (!source) {
                Problem(where, "no template at " + path);
                return nullptr;
            }
            auto copy = CloneTree(*source, registry_);
            e.templateHeight = HeightBelow(*copy);
            return copy;
        } catch (const StopReading&) {
            throw;
        } catch (const std::exception& ex) {
            // A bad template, one with other than one root, a cycle or a chain past the bound.
            error = ex.what();
        }
        Problem(where, error);
        return nullptr;
    }

    void ReadObject(Value j, std::size_t index) {
        if (!j.is_object()) {
            Problem("object #" + std::to_string(index), "each object must be a JSON object");
            return;
        }
        Entry e;
        building_ = &e;
        e.index = index;
        e.givenName = "GameObject";
        Value nameIt = j.Find("name");
        if (nameIt.is_string()) e.givenName = nameIt.text();
        std::string name(e.givenName);
        Value idIt = j.Find("id");
        std::optional<int> id = !idIt ? std::nullopt : IntOf(idIt);
        e.id = id;
        if (nameIt && !nameIt.is_string()) Problem(Label(e), "name must be a text");
        bool idOk = false;
        if (!idIt) Problem(Label(e), "has no id");
        else if (!id) Problem(Label(e) + ", field id", IdProblem(idIt));
        else idOk = Claim(*id, Owner{static_cast<std::uint32_t>(entries_.size()), -1}, [&] { return Label(e); });
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Known(j.KeyAt(i), {"id", "name", "tag", "active", "parent", "layer", "transform", "components", "template", "comment"}))
                Problem(Label(e), "unknown member " + std::string(j.KeyAt(i)));

        Value templateIt = j.Find("template");
        if (templateIt) e.object = Instantiate(e, templateIt);
        const bool instance = e.object != nullptr;
        if (!instance) e.object = GameObject::Create(name);
        e.raw = e.object.get();
        if (instance) {
            // An instance without a name of its own keeps its template's root's (and is labelled so).
            if (nameIt.is_string()) e.raw->SetName(name);
            LabelTemplateParts(e, std::string(templateIt.text()));
        }
        if (Value t = j.Find("tag")) {
            if (t.is_string()) e.raw->SetTag(std::string(t.text()));
            else Problem(Label(e) + ", field tag", "tag must be a text");
        }
        if (Value a = j.Find("active")) {
            if (a.is_boolean()) e.raw->activeSelf_ = a.boolean();
            else Problem(Label(e) + ", field active", "active must be true or false");
        }
        if (Value l = j.Find("layer")) {
            auto layer = IntOf(l);
            if (layer && *layer >= limits::kMinLayer && *layer <= limits::kMaxLayer) e.raw->SetLayer(*layer);
            else
                Problem(Label(e) + ", field layer", "layer must be a whole number from " + std::to_string(limits::kMinLayer) +
                                                       " to " + std::to_string(limits::kMaxLayer));
        }
        e.parentMember = j.Find("parent");
        if (Value t = j.Find("transform")) {
            e.transformMember = t;
            if (!t.is_object()) {
                Problem(Label(e) + ", transform", "transform must be an object");
            } else if (Value kind = t.Find("type"); kind && templateIt) {
                // The template's parts may hold its transform: an instance keeps it and only moves it.
                // (Of a template that could not be read there is nothing to compare.)
                const ComponentType* own = registry_.TypeOf(e.raw->transform());
                if (instance && own && (!kind.is_string() || kind.text() != own->name))
                    Problem(Label(e) + ", transform", "an instance keeps its template's transform, a " + own->name);
            } else if (kind) {
                const ComponentType* type = kind.is_string() ? registry_.Find(std::string(kind.text())) : nullptr;
                if (!type || !type->isTransform) {
                    Problem(Label(e) + ", transform",
                            "unknown transform type " + (kind.is_string() ? std::string(kind.text()) : std::string("(not a text)")));
                } else {
                    // Its fields are those of the named transform, not of a plain one.
                    auto fresh = type->create();
                    e.raw->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(fresh.release())));
                }
            }
        }
        if (idOk) ctx_.Register(*id, e.raw);
        if (Value cs = j.Find("components")) {
            if (!cs.is_array()) Problem(Label(e) + ", field components", "components must be a list");
            else
                for (std::size_t i = 0; i < cs.size(); ++i) ReadComponent(e, cs.At(i));
        }
        entries_.push_back(std::move(e));
    }

    void ReadComponent(Entry& e, Value c) {
        Value typeIt = c.Find("type");
        if (!typeIt.is_string()) {
            Problem(Label(e), "a component without a type");
            return;
        }
        std::string typeName(typeIt.text());
        Value cidIt = c.Find("id");
        std::optional<int> cid = !cidIt ? std::nullopt : IntOf(cidIt);
        auto label = [&] { return ComponentLabel(e, typeName, cid); };
        const ComponentType* type = registry_.Find(typeName);
        if (!type) {
            Problem(label(), "unknown component type " + typeName);
            return;
        }
        if (type->isTransform) {
            Problem(label(), "a transform goes under \"transform\"");
            return;
        }
        for (std::size_t i = 0; i < c.size(); ++i)
            if (!Known(c.KeyAt(i), {"type", "id", "fields", "enabled", "comment"})) Problem(label(), "unknown member " + std::string(c.KeyAt(i)));
        auto component = type->create();
        Component* raw = component.get();
        if (Value en = c.Find("enabled")) {
            if (en.is_boolean()) raw->SetEnabled(en.boolean());
            else Problem(label() + ", field enabled", "enabled must be true or false");
        }
        e.raw->AddComponentInstance(std::move(component));
        if (cidIt) {
            if (!cid) Problem(label() + ", field id", IdProblem(cidIt));
            else if (Claim(*cid, Owner{static_cast<std::uint32_t>(entries_.size()), static_cast<int>(e.parts.size())}, label)) ctx_.Register(*cid, raw);
        }
        e.parts.push_back({c.Find("fields"), raw, type, cid});
    }

    // Parents name objects of the file; no chain loops or runs deeper than the bound. Each
    // object's depth is found once, walking up without recursion, so a long chain costs no stack.
    void ReadHierarchy() {
        for (auto& e : entries_) {
            Value p = e.parentMember;
            if (p.is_null()) continue;
            auto id = IntOf(p);
            if (!id) {
                Problem(Label(e) + ", field parent",
                        p.is_number_integer() ? "parent " + p.IntegerText() + " does not fit a whole number of 32 bits"
                                               : "parent must be an object id or null");
                continue;
            }
            // An id a component holds names no object.
            const Owner* owner = owners_.Find(*id);
            if (!owner || owner->part >= 0) Problem(Label(e) + ", field parent", "refers to missing object id " + std::to_string(*id));
            else e.parent = static_cast<int>(owner->entry);
        }
        constexpr int kUnknown = -1, kOnPath = -2, kLoop = -3;
        std::vector<int> depth(entries_.size(), kUnknown);
        std::vector<std::size_t> path;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            path.clear();
            std::size_t at = i;
            int base = 0;
            while (true) {
                if (depth[at] >= 0 || depth[at] == kLoop) {
                    base = depth[at];
                    break;
                }
                if (depth[at] == kOnPath) {
                    base = kLoop;
                    break;
                }
                depth[at] = kOnPath;
                path.push_back(at);
                if (entries_[at].parent < 0) break;
                at = static_cast<std::size_t>(entries_[at].parent);
            }
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                if (base == kLoop) depth[*it] = kLoop;
                else depth[*it] = ++base;
            }
        }
        // One line per loop, at the first of its objects in file order.
        bool deepReported = false, loopReported = false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (depth[i] == kLoop && !loopReported) {
                loopReported = true;
                Problem(Label(entries_[i]) + ", field parent", "parent chain loops");
            } else if (depth[i] >= 0 && depth[i] + entries_[i].templateHeight > limits::kMaxHierarchyDepth && !deepReported) {
                deepReported = true;
                Problem(Label(entries_[i]) + ", field parent",
                        "nested deeper than " + std::to_string(limits::kMaxHierarchyDepth) + " objects");
            }
        }
    }

    template <class MakeLabel>
    void ReadFields(const ComponentType& type, Component& c, Value fields, MakeLabel&& label, bool skipType) {
        if (!fields.is_object()) {
            Problem(label(), "fields must be an object");
            return;
        }
        void* target = type.cast(&c);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string_view key = fields.KeyAt(i);
            if (skipType && key == "type") continue;
            const FieldInfo* f = type.FindField(key);
            if (!f) {
                Problem(label() + ", field " + std::string(key), "unknown field of " + type.name);
                continue;
            }
            std::string error;
            try {
                // The codecs read values of the JSON library: each is made for its field alone.
                f->read(target, fields.ValueAt(i).ToJson(), ctx_);
            } catch (const std::exception& ex) {
                // Field codecs, nested templates and library calls all end up here as one line.
                error = ex.what();
            }
            if (!error.empty()) Problem(label() + ", field " + std::string(key), error);
        }
    }

    void ReadAllFields() {
        for (auto& e : entries_) {
            if (Value t = e.transformMember; t.is_object())
                if (const ComponentType* type = registry_.TypeOf(e.raw->transform()))
                    ReadFields(*type, e.raw->transform(), t, [&] { return Label(e) + ", transform"; }, true);
            for (auto& part : e.parts)
                if (part.fields) ReadFields(*part.type, *part.component, part.fields, [&] { return Label(e, part); }, false);
        }
    }

    // Children keep file order, whichever of parent and child the file lists first.
    void Assemble() {
        if (mode_ == PrefabReader::Mode::EveryProblem) ListLabels();
        for (auto& e : entries_) {
            if (e.parent < 0) continue;
            GameObject* parent = entries_[static_cast<std::size_t>(e.parent)].raw;
            e.raw->parent_ = parent;
            parent->children_.push_back(std::move(e.object));
        }
        for (auto& e : entries_)
            if (e.parent < 0) result_.roots.push_back(std::move(e.object));
        for (auto& r : result_.roots) r->RefreshActiveInHierarchy();
    }

    void ListLabels() {
        std::size_t labels = 0;
        for (auto& e : entries_) labels += 1 + e.parts.size() + e.templateLabels.size();
        result_.labels.reserve(labels);
        for (auto& e : entries_) {
            result_.labels.emplace_back(e.raw, Label(e));
            for (auto& part : e.parts) result_.labels.emplace_back(part.component, Label(e, part));
            for (auto& made : e.templateLabels) result_.labels.push_back(std::move(made));
        }
    }

    const ComponentRegistry& registry_;
    Resources* resources_;
    const std::string& file_;
    PrefabReader::Mode mode_;
    PrefabReader::Result& result_;
    LoadContext ctx_;
    std::vector<Entry> entries_;
    const Entry* building_ = nullptr;
    IdTable<Owner> owners_;
};

PrefabReader::Result PrefabReader::ReadText(std::string_view text, const std::string& file, Mode mode) const {
    ContentProblem problem;
    auto document = ParseContentDocument(text, problem);
    if (!document) {
        problem.file = file;
        Result result;
        result.problems.push_back(std::move(problem));
        return result;
    }
    return Read(*document, file, mode);
}

PrefabReader::Result PrefabReader::Read(const json& document, const std::string& file, Mode mode) const {
    return Read(ContentDocument::FromJson(document), file, mode);
}

PrefabReader::Result PrefabReader::Read(const ContentDocument& document, const std::string& file, Mode mode) const {
    Result result;
    try {
        Reading(registry_, resources_, file, mode, result).Run(document.Root());
    } catch (const StopReading&) {
    }
    if (!result.problems.empty()) {
        // Nothing half-read leaves the reader: the objects built so far go with it.
        result.roots.clear();
        result.labels.clear();
    }
    return result;
}

}  // namespace engine
