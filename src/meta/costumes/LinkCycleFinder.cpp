/*
 * A depth-first walk over the links between costume elements that reports the circles it meets. An
 * element is unseen, then on the path, then done; a link to one still on the path closes a circle,
 * which is copied from the tail of the path. The states are shared by all starts of a call, so no
 * element is expanded twice.
 */
#include "meta/costumes/LinkCycleFinder.h"

#include <algorithm>
#include <unordered_map>

namespace costumes {

std::vector<LinkCycleFinder::Cycle> LinkCycleFinder::Find(const std::vector<Element>& elements) {
    enum class State { OnPath, Done };
    struct Step {
        Element element;
        std::size_t nextLink;
    };
    std::vector<Cycle> found;
    std::unordered_map<Element, State> state;
    // The elements on the way from the walk's start, each with the link it follows next.
    std::vector<Step> path;
    for (Element start : elements) {
        if (!start || state.count(start)) continue;
        state[start] = State::OnPath;
        path.push_back({start, 0});
        while (!path.empty()) {
            Step& at = path.back();
            const auto& links = at.element->linkedCostumizationElements;
            if (at.nextLink == links.size()) {
                state[at.element] = State::Done;
                path.pop_back();
                continue;
            }
            // The index moves on before the push, so the walk resumes at the following link when
            // this element is on top again.
            Element next = links[at.nextLink++].get();
            if (!next) continue;
            auto seen = state.find(next);
            if (seen == state.end()) {
                state[next] = State::OnPath;
                path.push_back({next, 0});  // `at` is not used past this point
            } else if (seen->second == State::OnPath) {
                // With a path of A, B, C and a link from C to B, the circle is B, C and the closer
                // C; an element linked to itself gives a circle of one.
                auto from = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.element == next; });
                Cycle cycle;
                for (auto it = from; it != path.end(); ++it) cycle.circle.push_back(it->element);
                cycle.closer = at.element;
                found.push_back(std::move(cycle));
            }
        }
    }
    return found;
}

}  // namespace costumes
