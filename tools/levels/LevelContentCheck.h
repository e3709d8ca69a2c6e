// The level checker over layered content folders, as `levels check` runs it and as `content build`
// runs it before it packs anything: one line per problem on `out`.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace tool {

// `topFirst`: the content folders, the topmost first, as the resources look them up. Without
// `files`, every Levels/Level<N>.json of the folders, each from the topmost folder that has it.
// Returns the number of problems; `checked` gets the number of level files read.
std::size_t CheckLevelContent(const std::vector<std::filesystem::path>& topFirst, std::vector<std::filesystem::path> files,
                              std::ostream& out, std::size_t& checked);

}  // namespace tool
