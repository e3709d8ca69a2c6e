// Refuses an episode list that the map would show wrongly: a level in no episode (it has no
// button), a level in two (two buttons), an episode whose range is empty or runs past the last
// level, and a negative star requirement.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ContentProblem.h"

namespace levelmap {

struct EpisodeRange {
    std::string name;  // the episode's object, for the problem's line
    int minLevel = 0;
    int maxLevel = 0;
    int reqStars = 0;
};

class EpisodeListChecker {
public:
    // `levels` is the game's number of levels; `file` names the scene holding the episodes.
    static std::vector<engine::ContentProblem> Check(std::vector<EpisodeRange> episodes, int levels, const std::string& file);
    // The episodes of the scene's roots and the level count of its level controller; a scene
    // without episodes has nothing to check.
    static std::vector<engine::ContentProblem> CheckScene(const std::vector<engine::GameObject*>& roots, const std::string& file);
};

}  // namespace levelmap
