// Checks level files before they ship: the file's structure (ids, types, fields, references)
// and then content rules over the built level. Rules are pluggable, so each gameplay module adds
// the limits its content must keep. Every problem is one line naming file, object and field.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentProblem.h"
#include "platform/scene/Resources.h"

namespace levelcheck {

// The file, where in it (object, component and field, as far as known) and what is wrong.
using Problem = engine::ContentProblem;

// What a rule sees: the built level (detached), the game scene it will be played in, and a way
// to report a problem at an object or component of the level.
class RuleContext {
public:
    const std::string& file() const { return file_; }
    engine::GameObject& level() const { return *level_; }
    // The game scene's roots (built from its file), for limits that depend on the scene, such as
    // the number of cells of the choice panel. Empty when no scene was given.
    const std::vector<engine::GameObject*>& gameScene() const { return gameScene_; }

    // `object` is a GameObject or component of the level; `field` may be empty.
    void Report(const engine::Object* object, const std::string& field, const std::string& message);
    void Report(const std::string& message) { problems_.push_back({file_, {}, message}); }
    // "object \"Hero\" (id 2), component Walker (id 5)" for an object or component of the level.
    std::string Label(const engine::Object* object) const;

    // Every object of the level, depth first, inactive ones included.
    std::vector<engine::GameObject*> Objects() const;
    template <class T>
    std::vector<T*> ComponentsOf() const {
        return level_->GetComponentsInChildren<T>(true);
    }

private:
    friend class LevelChecker;
    std::string file_;
    engine::GameObject* level_ = nullptr;
    std::vector<engine::GameObject*> gameScene_;
    std::vector<std::pair<const engine::Object*, std::string>> labels_;
    std::vector<Problem>& problems_;
    explicit RuleContext(std::vector<Problem>& problems) : problems_(problems) {}
};

using Rule = std::function<void(RuleContext&)>;

class LevelChecker {
public:
    LevelChecker(const engine::ComponentRegistry& registry, engine::Resources* resources);
    ~LevelChecker();

    // Adds a content rule, run on every level whose structure is sound.
    void AddRule(std::string name, Rule rule);
    // The game scene levels are played in; problems reading it are reported against its file.
    std::vector<Problem> SetGameScene(const std::filesystem::path& sceneFile);
    // The game scene's roots as built by SetGameScene, for checks of what the scene loads.
    const std::vector<std::unique_ptr<engine::GameObject>>& GameScene() const { return gameScene_; }

    std::vector<Problem> CheckText(const std::string& text, const std::string& file) const;
    std::vector<Problem> CheckFile(const std::filesystem::path& file) const;

private:
    const engine::ComponentRegistry& registry_;
    engine::Resources* resources_;
    std::vector<std::pair<std::string, Rule>> rules_;
    std::vector<std::unique_ptr<engine::GameObject>> gameScene_;
};

// The rules every level keeps whatever its gameplay: one hero, tagged "Hero".
void AddBaseRules(LevelChecker& checker);

// Built-in level files of a content folder (Levels/Level<N>.json), in level order.
std::vector<std::filesystem::path> BuiltInLevels(const std::filesystem::path& contentDir);

}  // namespace levelcheck
