// Parses the text of a content file within the bounds of ContentLimits.h: size, nesting, list
// lengths, text lengths, numbers that fit. A refusal names the object, component and field being
// read when it is one of a scene file's.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/ContentDocument.h"
#include "platform/scene/ContentProblem.h"

namespace engine {

// The document, or nullopt with `problem` filled (its file left to the caller).
std::optional<ContentDocument> ParseContentDocument(std::string_view text, ContentProblem& problem);
// The same, as a document of the JSON library.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, ContentProblem& problem);

}  // namespace engine
