// The one strict reader of scene, prefab and level files, shared by the game's loaders and the
// level checker: a file within the bounds of ContentLimits.h becomes a detached tree of objects,
// anything else a list of problems, each one line naming file, object, component and field.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentProblem.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

class ContentDocument;

class PrefabReader {
public:
    // The game stops at the first problem; the checker lists them all (up to a bound).
    enum class Mode { FirstProblem, EveryProblem };

    struct Result {
        // Every root of the file, detached; empty when there is any problem.
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<ContentProblem> problems;
        // "object \"Hero\" (id 2)", "object \"Hero\" (id 2), component Walker (id 5)": for every
        // object and component built, when every problem is asked for (the checker's lines); the
        // game's reads stop at the first problem and need none.
        std::vector<std::pair<const Object*, std::string>> labels;
    };

    PrefabReader(const ComponentRegistry& registry, Resources* resources) : registry_(registry), resources_(resources) {}

    Result ReadText(std::string_view text, const std::string& file, Mode mode) const;
    Result Read(const json& document, const std::string& file, Mode mode) const;

private:
    class Reading;
    Result Read(const ContentDocument& document, const std::string& file, Mode mode) const;
    const ComponentRegistry& registry_;
    Resources* resources_;
};

}  // namespace engine
