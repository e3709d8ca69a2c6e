// The search for circles among linked costume elements: which circles it finds on small link
// graphs, and a chain far longer than any call stack could follow.
#include <gtest/gtest.h>

#include <pthread.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "meta/costumes/LinkCycleFinder.h"

namespace {

using costumes::LinkCycleFinder;

// Elements named by their index, linked as `links` says ({from, to}; to -1 is a null link).
struct Graph {
    std::deque<CostumizationSpriteMeshData> elements;
    Graph(int count, const std::vector<std::pair<int, int>>& links) {
        for (int i = 0; i < count; ++i) elements.emplace_back().elementId = std::to_string(i);
        for (auto [from, to] : links)
            elements[static_cast<std::size_t>(from)].linkedCostumizationElements.emplace_back(
                to < 0 ? nullptr : &elements[static_cast<std::size_t>(to)]);
    }
    std::vector<LinkCycleFinder::Element> All() const {
        std::vector<LinkCycleFinder::Element> out;
        for (auto& e : elements) out.push_back(&e);
        return out;
    }
};

// "0 1 2 <- 2": the circle's ids in order, then the closing element's.
std::vector<std::string> Describe(const std::vector<LinkCycleFinder::Cycle>& cycles) {
    std::vector<std::string> out;
    for (auto& c : cycles) {
        std::string line;
        for (auto* e : c.circle) line += e->elementId + " ";
        out.push_back(line + "<- " + c.closer->elementId);
    }
    return out;
}

struct CycleCase {
    const char* name;
    int count;
    std::vector<std::pair<int, int>> links;
    std::vector<std::string> cycles;
};

class LinkCycles : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LinkCycles, AreFoundOnceEachAtTheLinkThatClosesThem) {
    Graph g(GetParam().count, GetParam().links);
    EXPECT_EQ(Describe(LinkCycleFinder::Find(g.All())), GetParam().cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkCycles,
    ::testing::Values(CycleCase{"NoLinks", 3, {}, {}},
                      CycleCase{"AChain", 3, {{0, 1}, {1, 2}, {2, -1}}, {}},
                      // Two elements that both bring a third: a shared element is no circle.
                      CycleCase{"ADiamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {}},
                      CycleCase{"ItselfLinked", 1, {{0, 0}}, {"0 <- 0"}},
                      CycleCase{"TwoRound", 2, {{0, 1}, {1, 0}}, {"0 1 <- 1"}},
                      // Reached through a tail: the circle leaves the tail out.
                      CycleCase{"BehindATail", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 1}}, {"1 2 3 <- 3"}},
                      CycleCase{"TwoCircles", 4, {{0, 1}, {1, 0}, {2, 3}, {3, 2}}, {"0 1 <- 1", "2 3 <- 3"}},
                      // One element closing two circles through different links.
                      CycleCase{"TwoLinksBack", 3, {{0, 1}, {1, 2}, {2, 0}, {2, 1}}, {"0 1 2 <- 2", "1 2 <- 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `body` on a thread with a small stack: a search that recursed along the chain would run
// off its end long before the chain's end.
void OnSmallStack(void (*body)(void*), void* arg) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    struct Call {
        void (*body)(void*);
        void* arg;
    } call{body, arg};
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* p) -> void* {
                      auto* c = static_cast<Call*>(p);
                      c->body(c->arg);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(LinkCycleFinder, AChainOfThousandsBackToItsStartIsOneCircle) {
    constexpr int kLength = 20000;
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i + 1 < kLength; ++i) links.emplace_back(i, i + 1);
    links.emplace_back(kLength - 1, 0);
    Graph g(kLength, links);
    struct Run {
        Graph* graph;
        std::vector<LinkCycleFinder::Cycle> found;
    } run{&g, {}};
    OnSmallStack([](void* p) {
        auto* r = static_cast<Run*>(p);
        r->found = LinkCycleFinder::Find(r->graph->All());
    }, &run);
    ASSERT_EQ(run.found.size(), 1u);
    EXPECT_EQ(run.found[0].circle.size(), static_cast<std::size_t>(kLength));
    EXPECT_EQ(run.found[0].circle.front(), &g.elements.front());
    EXPECT_EQ(run.found[0].closer, &g.elements.back());
}

}  // namespace
