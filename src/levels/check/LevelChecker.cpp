#include "levels/check/LevelChecker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/scene/Prefab.h"

namespace levelcheck {

using engine::json;

void RuleContext::Report(const engine::Object* object, const std::string& field, const std::string& message) {
    std::string where = Label(object);
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + field;
    problems_.push_back({file_, where, message});
}

std::string RuleContext::Label(const engine::Object* object) const {
    for (auto& [o, label] : labels_)
        if (o == object) return label;
    return object ? "object \"" + object->name() + "\"" : std::string();
}

std::vector<engine::GameObject*> RuleContext::Objects() const {
    std::vector<engine::GameObject*> out;
    std::vector<engine::GameObject*> stack{level_};
    while (!stack.empty()) {
        engine::GameObject* go = stack.back();
        stack.pop_back();
        out.push_back(go);
        for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

LevelChecker::LevelChecker(const engine::ComponentRegistry& registry, engine::Resources* resources)
    : registry_(registry), resources_(resources) {}

LevelChecker::~LevelChecker() = default;

void LevelChecker::AddRule(std::string name, Rule rule) { rules_.emplace_back(std::move(name), std::move(rule)); }

namespace {

std::string ReadAll(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int LineOf(const std::string& text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

bool Known(const std::string& key, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (key == n) return true;
    return false;
}

struct Entry {
    const json* j = nullptr;
    int id = 0;
    bool idOk = false;
    std::string label;
    std::unique_ptr<engine::GameObject> object;
    struct Part {
        const json* j;
        engine::Component* component;
        const engine::ComponentType* type;
        std::string label;
    };
    std::vector<Part> parts;
    int parent = -1;
};

}  // namespace

std::vector<Problem> LevelChecker::SetGameScene(const std::filesystem::path& sceneFile) {
    gameScene_.clear();
    bool ok = false;
    std::string text = ReadAll(sceneFile, ok);
    if (!ok) return {{sceneFile.string(), {}, "cannot read the game scene"}};
    try {
        gameScene_ = engine::PrefabLoader(registry_, resources_).BuildText(text, sceneFile.string());
    } catch (const std::exception& e) {
        return {{sceneFile.string(), {}, e.what()}};
    }
    return {};
}

std::vector<Problem> LevelChecker::CheckFile(const std::filesystem::path& file) const {
    bool ok = false;
    std::string text = ReadAll(file, ok);
    if (!ok) return {{file.string(), {}, "cannot read the file"}};
    return CheckText(text, file.string());
}

std::vector<Problem> LevelChecker::CheckText(const std::string& text, const std::string& file) const {
    std::vector<Problem> out;
    auto problem = [&](const std::string& where, const std::string& message) { out.push_back({file, where, message}); };

    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
        problem("line " + std::to_string(LineOf(text, e.byte)), "not valid JSON: " + what);
        return out;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        problem({}, "expected an object with an \"objects\" list");
        return out;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!Known(it.key(), {"objects", "comment"})) problem({}, "unknown member " + it.key());

    // Every object and component first, so references can be checked against all of them.
    std::vector<Entry> entries;
    engine::LoadContext ctx(resources_);
    std::map<int, std::string> owners;
    std::map<int, std::size_t> objectIndex;
    auto claim = [&](const json& holder, const std::string& label, int& id) {
        auto it = holder.find("id");
        if (it == holder.end() || !it->is_number_integer()) {
            problem(label, it == holder.end() ? "has no id" : "id must be a whole number");
            return false;
        }
        id = it->get<int>();
        if (auto o = owners.find(id); o != owners.end()) {
            problem(label, "id " + std::to_string(id) + " is also used by " + o->second);
            return false;
        }
        owners.emplace(id, label);
        return true;
    };

    std::size_t index = 0;
    for (const json& j : doc["objects"]) {
        Entry e;
        e.j = &j;
        ++index;
        if (!j.is_object()) {
            problem("object #" + std::to_string(index), "each object must be a JSON object");
            continue;
        }
        std::string name = j.value("name", std::string("GameObject"));
        auto idIt = j.find("id");
        e.label = "object \"" + name + "\"" +
                  (idIt != j.end() && idIt->is_number_integer() ? " (id " + std::to_string(idIt->get<int>()) + ")"
                                                                : " (#" + std::to_string(index) + ")");
        e.idOk = claim(j, e.label, e.id);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Known(it.key(), {"id", "name", "tag", "active", "parent", "layer", "transform", "components", "comment"}))
                problem(e.label, "unknown member " + it.key());
        e.object = engine::GameObject::Create(name);
        if (auto t = j.find("tag"); t != j.end()) {
            if (t->is_string()) e.object->SetTag(t->get<std::string>());
            else problem(e.label, "tag must be a text");
        }
        if (auto a = j.find("active"); a != j.end() && !a->is_boolean()) problem(e.label, "active must be true or false");
        if (auto l = j.find("layer"); l != j.end() && !l->is_number_integer()) problem(e.label, "layer must be a whole number");
        if (auto t = j.find("transform"); t != j.end()) {
            if (!t->is_object()) problem(e.label, "transform must be an object");
            else if (t->contains("type")) {
                const auto& kind = (*t)["type"];
                const engine::ComponentType* type = kind.is_string() ? registry_.Find(kind.get<std::string>()) : nullptr;
                if (!type || !type->isTransform) {
                    problem(e.label + ", transform", "unknown transform type " + kind.dump());
                } else {
                    // Its fields are those of the named transform, not of a plain one.
                    auto fresh = type->create();
                    e.object->ReplaceTransform(std::unique_ptr<engine::Transform>(static_cast<engine::Transform*>(fresh.release())));
                }
            }
        }
        if (e.idOk) {
            ctx.Register(e.id, e.object.get());
            objectIndex[e.id] = entries.size();
        }
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) {
                problem(e.label, "components must be a list");
            } else {
                for (const json& c : *cs) {
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        problem(e.label, "a component without a type");
                        continue;
                    }
                    std::string typeName = c["type"].get<std::string>();
                    std::string label = e.label + ", component " + typeName;
                    if (auto cid = c.find("id"); cid != c.end() && cid->is_number_integer())
                        label += " (id " + std::to_string(cid->get<int>()) + ")";
                    const engine::ComponentType* type = registry_.Find(typeName);
                    if (!type) {
                        problem(label, "unknown component type " + typeName);
                        continue;
                    }
                    if (type->isTransform) {
                        problem(label, "a transform goes under \"transform\"");
                        continue;
                    }
                    for (auto it = c.begin(); it != c.end(); ++it)
                        if (!Known(it.key(), {"type", "id", "fields", "enabled", "comment"})) problem(label, "unknown member " + it.key());
                    if (auto en = c.find("enabled"); en != c.end() && !en->is_boolean()) problem(label, "enabled must be true or false");
                    auto component = type->create();
                    engine::Component* raw = component.get();
                    e.object->AddComponentInstance(std::move(component));
                    int cid = 0;
                    if (c.contains("id") && claim(c, label, cid)) ctx.Register(cid, raw);
                    e.parts.push_back({&c, raw, type, label});
                }
            }
        }
        entries.push_back(std::move(e));
    }

    // The hierarchy: parents name objects of the file, and no chain loops.
    for (auto& e : entries) {
        const json& p = e.j->value("parent", json());
        if (p.is_null()) continue;
        if (!p.is_number_integer()) {
            problem(e.label, "parent must be an object id or null");
            continue;
        }
        auto it = objectIndex.find(p.get<int>());
        if (it == objectIndex.end()) problem(e.label + ", field parent", "refers to missing object id " + std::to_string(p.get<int>()));
        else e.parent = static_cast<int>(it->second);
    }
    for (auto& e : entries) {
        std::size_t steps = 0;
        for (int p = e.parent; p >= 0; p = entries[static_cast<std::size_t>(p)].parent)
            if (++steps > entries.size()) {
                problem(e.label, "parent chain loops");
                break;
            }
    }

    // Fields, each on its own, so that one bad field does not hide the next.
    auto readFields = [&](const engine::ComponentType& type, engine::Component& c, const json& fields, const std::string& label,
                          bool skipType) {
        if (!fields.is_object()) {
            problem(label, "fields must be an object");
            return;
        }
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (skipType && it.key() == "type") continue;
            const engine::FieldInfo* f = type.FindField(it.key());
            if (!f) {
                problem(label + ", field " + it.key(), "unknown field of " + type.name);
                continue;
            }
            try {
                f->read(type.cast(&c), it.value(), ctx);
            } catch (const std::exception& ex) {
                problem(label + ", field " + it.key(), ex.what());
            }
        }
    };
    for (auto& e : entries) {
        if (auto t = e.j->find("transform"); t != e.j->end() && t->is_object())
            if (const engine::ComponentType* type = registry_.TypeOf(e.object->transform()))
                readFields(*type, e.object->transform(), *t, e.label + ", transform", true);
        for (auto& part : e.parts)
            if (auto f = part.j->find("fields"); f != part.j->end()) readFields(*part.type, *part.component, *f, part.label, false);
    }
    if (!out.empty()) return out;

    std::vector<std::unique_ptr<engine::GameObject>> roots;
    try {
        roots = engine::PrefabLoader(registry_, resources_).Build(doc, file);
    } catch (const std::exception& ex) {
        problem({}, ex.what());
        return out;
    }
    if (roots.size() != 1) {
        problem({}, "a level needs exactly one root object, found " + std::to_string(roots.size()));
        return out;
    }

    // Labels for the built copy: the loader keeps file order among siblings.
    RuleContext rc(out);
    rc.file_ = file;
    rc.level_ = roots.front().get();
    for (auto& g : gameScene_) rc.gameScene_.push_back(g.get());
    std::vector<engine::GameObject*> built(entries.size(), nullptr);
    std::map<int, std::size_t> nextChild;
    std::size_t nextRoot = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        int p = entries[i].parent;
        if (p < 0) built[i] = roots[nextRoot++].get();
        else built[i] = built[static_cast<std::size_t>(p)]->GetChild(nextChild[p]++);
        rc.labels_.emplace_back(built[i], entries[i].label);
        std::size_t k = 0;
        for (auto& c : built[i]->components())
            if (!c->IsTransform() && k < entries[i].parts.size()) rc.labels_.emplace_back(c.get(), entries[i].parts[k++].label);
    }
    for (auto& [name, rule] : rules_) {
        try {
            rule(rc);
        } catch (const std::exception& ex) {
            problem({}, "rule " + name + " failed: " + ex.what());
        }
    }
    return out;
}

void AddBaseRules(LevelChecker& checker) {
    checker.AddRule("one hero", [](RuleContext& rc) {
        std::vector<engine::GameObject*> heroes;
        for (auto* go : rc.Objects())
            if (go->CompareTag("Hero")) heroes.push_back(go);
        if (heroes.empty()) rc.Report("no object is tagged \"Hero\"");
        for (std::size_t i = 1; i < heroes.size(); ++i)
            rc.Report(heroes[i], {}, "a second object tagged \"Hero\" (the first is " + rc.Label(heroes[0]) + ")");
    });
}

std::vector<std::filesystem::path> BuiltInLevels(const std::filesystem::path& contentDir) {
    std::vector<std::pair<long, std::filesystem::path>> found;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(contentDir / "Levels", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
        std::string digits = name.substr(5, name.size() - 5 - 5);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        found.emplace_back(std::stol(digits), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace levelcheck
