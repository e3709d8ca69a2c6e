// The statistic fan-out with its category routing, the three systems on the desktop analytics
// layers, and the publisher reporter's parameter orders.
#include <gtest/gtest.h>

#include "../ServicesTestWorld.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "services/analytics/StatisticSystems.h"

using namespace servicestest;
using Framework::Managers::Statistics::EventParams;
using Framework::Managers::Statistics::SS_AppsFlyerAnalytics;
using Framework::Managers::Statistics::StatisticSystemController;

namespace {

// The journal's names per layer, in order.
std::vector<std::string> Names(const ServicesWorld& w, const std::string& sdkName) {
    // Entries of every layer share one journal, so the filter keeps one SDK's names in the order
    // they were written. An SDK that recorded nothing gives an empty vector.
    std::vector<std::string> out;
    for (auto& e : w.layers->journal().entries())
        if (e.sdk == sdkName) out.push_back(e.name);
    return out;
}

// A controller with three systems, wired and initialised as the constructor runs. The world is
// declared first, so it is built before the systems and destroyed after them. The controller
// pointer does not own the component, while the shared pointers let a test register the same
// instance again.
struct Registered {
    ServicesWorld w;
    StatisticSystemController* controller = nullptr;
    std::shared_ptr<SS_DummyAnalytics> dummy = std::make_shared<SS_DummyAnalytics>();
    std::shared_ptr<SS_GameAnalytics> game = std::make_shared<SS_GameAnalytics>();
    std::shared_ptr<SS_AppsFlyerAnalytics> flyer = std::make_shared<SS_AppsFlyerAnalytics>();
    Registered() {
        controller = &w.f.Make("Stats").AddComponent<StatisticSystemController>();
        // Registration comes before Init so that Init reaches all three systems. The game system
        // is added ahead of the flyer one, and the journal positions checked further down rely on
        // that order.
        controller->AddStatisticSystem(dummy);
        controller->AddStatisticSystem(game);
        controller->AddStatisticSystem(flyer);
        controller->Init();
    }
};

// The two flags say whether the product and the attribution layer should record the event. The
// name becomes part of the gtest name, so it has to be unique and made of letters, digits or
// underscores.
struct RouteCase {
    const char* name;
    std::optional<std::string> category;
    bool product, attribution;
};
class Routing : public ::testing::TestWithParam<RouteCase> {};
// Whole lists are compared, so an event delivered twice fails just like one that went to the wrong
// layer.
TEST_P(Routing, ReachesExactlyTheSystemsOfTheCategory) {
    Registered r;
    r.controller->SendEvent("SHOP OPENED", std::nullopt, GetParam().category);
    EXPECT_EQ(Names(r.w, "product"), GetParam().product ? std::vector<std::string>{"SHOP OPENED"} : std::vector<std::string>{});
    EXPECT_EQ(Names(r.w, "attribution"),
              GetParam().attribution ? std::vector<std::string>{"SHOP OPENED"} : std::vector<std::string>{});
}
// No category reaches both layers, "all" reaches only the product layer and "mark" only the
// attribution layer. Matching is exact: "All" with a capital is as unknown as "other", and an
// unknown category is dropped by both.
INSTANTIATE_TEST_SUITE_P(Categories, Routing,
                         ::testing::Values(RouteCase{"None", std::nullopt, true, true},
                                           RouteCase{"All", std::string("all"), true, false},
                                           RouteCase{"Mark", std::string("mark"), false, true},
                                           RouteCase{"CaseMatters", std::string("All"), false, false},
                                           RouteCase{"Unknown", std::string("other"), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IdCase {
    const char* name;
    std::optional<EventParams> params;
    std::string id;
};
class DesignEventId : public ::testing::TestWithParam<IdCase> {};
// DesignEventId is static and builds its string from the arguments alone, so these cases need no
// world.
TEST_P(DesignEventId, IsTheNameThenEachKeyWithItsPaddedValue) {
    EXPECT_EQ(SS_GameAnalytics::DesignEventId(GetParam().params ? "Level 12 Completed" : "Level 12 Completed",
                                              GetParam().params),
              GetParam().id);
}
// Only a value of exactly one character gets a leading zero: "3" becomes "03", while "12" and an
// empty value stay as they are. The first key follows the name with no separator and later pairs
// are joined by a colon. So {b,1},{a,22} gives "b01:a22", in the order given and not sorted by
// key.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignEventId,
    ::testing::Values(IdCase{"NoParameters", std::nullopt, "Level 12 Completed"},
                      IdCase{"EmptyParameters", EventParams{}, "Level 12 Completed"},
                      IdCase{"Bucket", EventParams{{"time", "30-60"}}, "Level 12 Completedtime30-60"},
                      IdCase{"OneCharacterIsPadded", EventParams{{"step", "3"}}, "Level 12 Completedstep03"},
                      IdCase{"TwoCharactersStay", EventParams{{"step", "12"}}, "Level 12 Completedstep12"},
                      IdCase{"EmptyValueStays", EventParams{{"time", ""}}, "Level 12 Completedtime"},
                      IdCase{"JoinedInOrder", EventParams{{"b", "1"}, {"a", "22"}}, "Level 12 Completedb01:a22"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding the same instance again must leave the list at three entries. A second entry would send
// each event to that layer twice, which the one-element lists below would catch.
TEST(StatisticSystemController, ASystemRegisteredTwiceHearsEachEventOnce) {
    Registered r;
    r.controller->AddStatisticSystem(r.game);
    r.controller->AddStatisticSystem(r.flyer);
    EXPECT_EQ(r.controller->statisticSystemList().size(), 3u);
    r.controller->SendEvent("INTERSTETIAL", std::nullopt, std::nullopt);
    EXPECT_EQ(Names(r.w, "product"), std::vector<std::string>{"INTERSTETIAL"});
    EXPECT_EQ(Names(r.w, "attribution"), std::vector<std::string>{"INTERSTETIAL"});
}

TEST(StatisticSystemController, EventsBeforeRegistrationReachNoSystem) {
    ServicesWorld w;
    // This controller has no systems and Init is not called, yet SendEvent must still be harmless
    // and leave the journal empty.
    auto& c = w.f.Make("Stats").AddComponent<StatisticSystemController>();
    c.SendEvent("LEVEL MAP OPENED", std::nullopt, std::nullopt);
    EXPECT_TRUE(w.layers->journal().entries().empty());
}

TEST(StatisticSystems, InitAndLevelResultsReachEachBackEnd) {
    // The capture has to exist before Registered, because the initialisation line is logged inside
    // its constructor.
    enginetest::LogCapture log;
    Registered r;
    EXPECT_TRUE(log.Contains("DUMMY ANALYTICS: Инициализация"));
    EXPECT_TRUE(r.w.layers->product().initialized());
    EXPECT_TRUE(r.w.layers->attribution().initialized());
    EXPECT_TRUE(r.w.layers->attribution().started());
    EXPECT_EQ(r.w.layers->attribution().appId(), r.w.settings.GetString("appId"));
    // One win and one loss are worded differently per layer: the product layer gets "Level 7" with
    // a status parameter, the attribution layer puts the result into the name as "Level 7
    // Completed".
    r.controller->SendLevelWinEvent(7);
    r.controller->SendLevelLooseEvent(8);
    EXPECT_EQ(Names(r.w, "product"), (std::vector<std::string>{"Level 7", "Level 8"}));
    // Each result writes a product entry and then an attribution entry, so index 0 is the product
    // record of level 7 and index 2 that of level 8. A missing status reads as an empty string and
    // fails the comparison.
    EXPECT_EQ(r.w.layers->journal().entries()[0].params.value("status", ""), "complete");
    EXPECT_EQ(r.w.layers->journal().entries()[2].params.value("status", ""), "fail");
    EXPECT_EQ(Names(r.w, "attribution"), (std::vector<std::string>{"Level 7 Completed", "Level 8 Failed"}));
    r.controller->SendEvent("Choose 07-3-1", std::nullopt, "all");
    EXPECT_TRUE(log.Contains("GA Choose 07-3-1"));
    r.controller->SendEvent("Level 2 Started", std::nullopt, "mark");
    EXPECT_TRUE(log.Contains("AF Level 2 Started"));
    // The developer key must not show up in any line logged since before Init, including the
    // start-up lines.
    for (auto& l : log.lines) EXPECT_EQ(l.text.find(r.w.settings.GetString("devKey")), std::string::npos) << l.text;
}

// Parameter names of a publisher report, in the order the journal keeps them.
std::vector<std::string> Keys(const sdk::JournalEntry& e) {
    std::vector<std::string> out;
    // An explicit iterator is used because key() on it gives the parameter's name.
    for (auto it = e.params.begin(); it != e.params.end(); ++it) out.push_back(it.key());
    return out;
}

TEST(TessalAnalytics, ReportsItsEventsWithTheirParametersInOrderAndFlushesOnlyWhenForced) {
    ServicesWorld w;
    auto& t = w.f.Make("Tessal").AddComponent<TessalAnalytics>();
    // The last argument forces a send, hence the count of one straight after this call.
    t.LevelStart(12, "Level12", 40, 0, true);
    EXPECT_EQ(w.layers->publisher().sends(), 1);
    t.LevelFinish(12, "Level12", 40, 0, "win", 35, 1, true);
    // Here true is the connection value and the final false means no forced send. The count
    // therefore stays at two, one for each level report.
    t.VideoAdsAvailable("rewarded", "get_gift", "success", true, false);
    EXPECT_EQ(w.layers->publisher().sends(), 2);
    auto& e = w.layers->journal().entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].name, "level_start");
    // Order is part of the expectation: level_number comes first although level_count would lead
    // an alphabetical list.
    EXPECT_EQ(Keys(e[0]), (std::vector<std::string>{"level_number", "level_name", "level_count", "level_random"}));
    EXPECT_EQ(e[1].name, "level_finish");
    EXPECT_EQ(Keys(e[1]), (std::vector<std::string>{"level_number", "level_name", "level_count", "level_random", "result",
                                                     "time", "continue"}));
    // Time and continue are neighbouring integers in the call, 35 and 1, so checking the value
    // catches a swap that the key names alone would miss.
    EXPECT_EQ(e[1].params["time"], 35);
    EXPECT_EQ(e[2].name, "video_ads_available");
    EXPECT_EQ(Keys(e[2]), (std::vector<std::string>{"ad_type", "placement", "result", "connection"}));
    EXPECT_EQ(e[2].params["connection"], true);
    // Durable: the file holds what the listeners saw.
    auto read = sdk::ReadJournal(sdk::EventJournal::FileIn(w.dir.path()));
    // The file is read while the world is still alive and already holds all three events,
    // including the one that was not force-sent.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(Keys(read[1]), Keys(e[1]));
}

}  // namespace
