/*
 * Checks levels in two stages: the reader first collects its problems from the text, and only a
 * level without any goes on to the registered rules. SetGameScene supplies scene objects that
 * rules can look at beside the level, and CheckFile adds cycle detection around CheckText, which
 * does the actual work. Problems from both stages come back in one list, and failures to read
 * become entries in it too.
 */
#include "levels/check/LevelChecker.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/scene/Prefab.h"
#include "platform/scene/PrefabReader.h"

namespace levelcheck {

// The place joins label and field, as in: object "Door", field speed. Without an object only the
// field part remains, and without either the place is empty.
void RuleContext::Report(const engine::Object* object, const std::string& field, const std::string& message) {
    std::string where = Label(object);
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + field;
    problems_.push_back({file_, where, message});
}

// The reader's labels come first; an object it did not label, such as one from the game scene, is
// described by its name.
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
        // Pushed in reverse so that the first child is popped first. A root with children A and B,
        // where A has a child C, is listed as root, A, C, B.
        for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

LevelChecker::LevelChecker(const engine::ComponentRegistry& registry, engine::Resources* resources)
    : registry_(registry), resources_(resources) {}

LevelChecker::~LevelChecker() = default;

void LevelChecker::AddRule(std::string name, Rule rule) { rules_.emplace_back(std::move(name), std::move(rule)); }

namespace {

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::error_code ec;
    // Turns away directories and missing files without throwing; the probe below then catches a
    // file that exists but cannot be opened.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream probe(file, std::ios::binary);
    if (!probe) return std::nullopt;
    return engine::ReadBounded(file);
}

}  // namespace

std::vector<Problem> LevelChecker::SetGameScene(const std::filesystem::path& sceneFile) {
    // Cleared first, so a failed read leaves no scene behind and not the previous one.
    gameScene_.clear();
    auto text = ReadAll(sceneFile);
    if (!text) return {{sceneFile.string(), {}, "cannot read the game scene"}};
    try {
        gameScene_ = engine::PrefabLoader(registry_, resources_).BuildText(*text, sceneFile.string());
    } catch (const std::exception& e) {
        return {{sceneFile.string(), {}, e.what()}};
    }
    return {};
}

std::vector<Problem> LevelChecker::CheckFile(const std::filesystem::path& file) const {
    auto text = ReadAll(file);
    if (!text) return {{file.string(), {}, "cannot read the file"}};
    // A level of the content folder is also a template others may name: reaching it again
    // through its own assets is a cycle, as it is when the game reads it.
    std::optional<std::string> path = resources_ ? resources_->ResourcePathOf(file) : std::nullopt;
    // A file without a resource path needs no reading mark and is checked directly.
    if (!path) return CheckText(*text, file.string());
    resources_->BeginReading(*path);
    // Ends the reading on every way out, exceptions included. The destructor runs after the
    // returned list is built, so the mark holds for the whole check.
    struct End {
        engine::Resources* resources;
        ~End() { resources->EndReading(); }
    } end{resources_};
    return CheckText(*text, file.string());
}

std::vector<Problem> LevelChecker::CheckText(const std::string& text, const std::string& file) const {
    std::vector<Problem> out;
    auto problem = [&](const std::string& where, const std::string& message) { out.push_back({file, where, message}); };

    // The game's own reader, listing every problem instead of stopping at the first.
    engine::PrefabReader::Result read;
    try {
        read = engine::PrefabReader(registry_, resources_).ReadText(text, file, engine::PrefabReader::Mode::EveryProblem);
    } catch (const std::exception& ex) {
        problem({}, ex.what());
        return out;
    }
    out = std::move(read.problems);
    if (!out.empty()) return out;
    std::vector<std::unique_ptr<engine::GameObject>>& roots = read.roots;
    if (roots.size() != 1) {
        problem({}, "a level needs exactly one root object, found " + std::to_string(roots.size()));
        return out;
    }

    // Writes into out, so the rules' reports join the same list. The level's objects belong to
    // this call, so a rule must not keep pointers to them.
    RuleContext rc(out);
    rc.file_ = file;
    rc.level_ = roots.front().get();
    for (auto& g : gameScene_) rc.gameScene_.push_back(g.get());
    rc.labels_ = std::move(read.labels);
    for (auto& [name, rule] : rules_) {
        // A rule that throws is reported under its name, and the remaining rules still run.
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
        // Starts at the second hero: three tagged objects give two reports, both naming the first.
        for (std::size_t i = 1; i < heroes.size(); ++i)
            rc.Report(heroes[i], {}, "a second object tagged \"Hero\" (the first is " + rc.Label(heroes[0]) + ")");
    });
}

std::vector<std::filesystem::path> BuiltInLevels(const std::filesystem::path& contentDir) {
    std::vector<std::pair<long, std::filesystem::path>> found;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop and not an exception.
    for (auto& entry : std::filesystem::directory_iterator(contentDir / "Levels", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
        // Cuts the 5 characters of "Level" and the 5 of ".json": "Level12.json" has 12, which
        // leaves the 2 digits "12". "Level.json" leaves nothing and is skipped below.
        std::string digits = name.substr(5, name.size() - 5 - 5);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        found.emplace_back(std::stol(digits), entry.path());
    }
    // Sorts by number and not by text, so Level2 comes before Level10; equal numbers, as in Level1
    // and Level01, are ordered by path.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace levelcheck
