/*
 * Checks that a scene's episodes share out the levels from 1 to the last with no gap and no
 * overlap. CheckScene gathers the ranges and the level count and hands them to Check, which first
 * judges each range alone, then sweeps the sound ones in order of their first level. Each problem
 * becomes one entry in the result, and an empty result means the list passed.
 */
#include "meta/levelmap/EpisodeListChecker.h"

#include <algorithm>

#include "levels/GameLevelController.h"
#include "meta/levelmap/EpisodeController.h"

namespace levelmap {

namespace {

std::string Where(const EpisodeRange& e) { return "episode \"" + e.name + "\""; }

// "level 4 is" or "levels 4 to 5 are", to start a sentence with.
std::string Levels(int from, int to) {
    return from == to ? "level " + std::to_string(from) + " is"
                      : "levels " + std::to_string(from) + " to " + std::to_string(to) + " are";
}

}  // namespace

std::vector<engine::ContentProblem> EpisodeListChecker::Check(std::vector<EpisodeRange> episodes, int levels,
                                                              const std::string& file) {
    std::vector<engine::ContentProblem> out;
    std::vector<EpisodeRange> usable;
    for (auto& e : episodes) {
        if (e.reqStars < 0) out.push_back({file, Where(e), "reqStars " + std::to_string(e.reqStars) + " is negative"});
        // A range refused here stays out of the sweep below, so its levels can also be reported as
        // being in no episode. A negative reqStars alone does not keep a range out.
        if (e.minLevel < 1 || e.maxLevel < e.minLevel)
            out.push_back({file, Where(e), "minLevel " + std::to_string(e.minLevel) + " to maxLevel " + std::to_string(e.maxLevel) +
                                               " is no range of levels"});
        else if (e.maxLevel > levels)
            out.push_back({file, Where(e), "maxLevel " + std::to_string(e.maxLevel) + " is past the last level, " + std::to_string(levels)});
        else
            usable.push_back(e);
    }
    // The sweep needs ascending minLevel. The sort is stable, so of two episodes starting at the
    // same level the one found later is reported as the overlap.
    std::stable_sort(usable.begin(), usable.end(), [](const EpisodeRange& a, const EpisodeRange& b) { return a.minLevel < b.minLevel; });
    int next = 1;  // the first level no episode has taken yet
    const EpisodeRange* previous = nullptr;
    // With 10 levels and ranges 1 to 5 and 4 to 8, the first sets next to 6; the second starts
    // below that, so levels 4 to 5 are reported as shared, and next becomes 9. After the loop,
    // levels 9 to 10 are reported as in no episode.
    for (auto& e : usable) {
        if (e.minLevel > next)
            out.push_back({file, Where(e), Levels(next, e.minLevel - 1) + " in no episode"});
        else if (e.minLevel < next && previous)
            out.push_back({file, Where(e), Levels(e.minLevel, std::min(e.maxLevel, next - 1)) + " also in episode \"" + previous->name + "\""});
        // A range that lies wholly within levels already taken moves neither next nor previous, so
        // later overlaps are still measured against the episode that reaches furthest.
        if (e.maxLevel >= next) {
            next = e.maxLevel + 1;
            previous = &e;
        }
    }
    // Tests the full list, not the usable one: if every range was refused, all the levels are
    // still reported as uncovered.
    if (!episodes.empty() && next <= levels) out.push_back({file, "", Levels(next, levels) + " in no episode"});
    return out;
}

std::vector<engine::ContentProblem> EpisodeListChecker::CheckScene(const std::vector<engine::GameObject*>& roots,
                                                                   const std::string& file) {
    std::vector<EpisodeRange> episodes;
    int levels = 0;
    for (auto* root : roots) {
        for (auto* e : root->GetComponentsInChildren<EpisodeController>(true))
            episodes.push_back({e->gameObject().name(), e->minLevel, e->maxLevel, e->reqStars});
        // The last controller found sets the count. With none it stays 0, and every well-formed
        // range is then reported as past the last level.
        for (auto* c : root->GetComponentsInChildren<GameLevelController>(true)) levels = c->maxLevel;
    }
    if (episodes.empty()) return {};
    return Check(std::move(episodes), levels, file);
}

}  // namespace levelmap
