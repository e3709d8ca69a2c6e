// The level's play time as its reports carry it, and the installation's test group.
#include <gtest/gtest.h>

#include "FlowScene.h"
#include "gameplay/reporting/UserGroupSystem.h"

using namespace flowtest;

namespace {

// The publisher's "time" of the last level_finish report, -1 without one.
std::int64_t FinishTime(const FlowScene& s) {
    std::int64_t time = -1;
    for (auto& e : s.layers->journal().entries())
        if (e.sdk == "publisher" && e.name == "level_finish") time = e.params.value("time", std::int64_t{-1});
    return time;
}

// Every load of the level content starts the play time again, also a load that follows a load
// with no win or loss between them (a restart reloads the level the same way).
TEST(PlayTime, StartsAgainAtEveryLevelLoad) {
    FlowScene s(2);
    s.Seconds(12);
    s.levels->OnLoadFinished().Invoke();
    s.Seconds(3);
    s.win->WinGame();
    s.Frames(1);
    EXPECT_EQ(s.tracker->GetSeconds(), 3);
    EXPECT_EQ(FinishTime(s), 3);
    std::string completed;
    for (auto& e : s.layers->journal().entries())
        if (e.sdk == "product" && e.name.rfind("Level 2 Completed", 0) == 0) completed = e.name;
    EXPECT_NE(completed.find("0-10"), std::string::npos) << "the bucket of 3 s, not of 15 s: " << completed;

    // The next level counts from 0; a loss stops the count, and the reload starts it from 0.
    s.levels->OnLoadFinished().Invoke();
    s.Seconds(2);
    EXPECT_EQ(s.tracker->GetSeconds(), 2);
    s.bar->currentCompletedStep = 1;
    s.loose->LooseGame();
    s.Seconds(1);
    EXPECT_EQ(s.tracker->GetSeconds(), 2);
    EXPECT_EQ(FinishTime(s), 2);
    s.levels->OnLoadFinished().Invoke();
    s.Seconds(1);
    EXPECT_EQ(s.tracker->GetSeconds(), 1);
}

// The user group of an installation: drawn once, a second after the system starts, then read
// back at every later start.
struct GroupWorld {
    FlowScene s{2};
    UserGroupSystem* Start() {
        auto* system = &s.Obj("UserGroupSystem").AddComponent<UserGroupSystem>();
        s.Frames(1);
        return system;
    }
};

TEST(UserGroup, DrawnOneSecondAfterTheStart) {
    GroupWorld w;
    int opened = w.s.Count("product", "Game opened");
    UserGroupSystem* system = w.Start();
    w.s.Seconds(0.75f);  // 1 s after Start, counting the frame it started in
    EXPECT_EQ(w.s.Count("product", "Game opened"), opened);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserGroupSystem::kFirstStartKey));
    EXPECT_TRUE(system->UserGroup().empty());
    w.s.Frames(1);
    EXPECT_EQ(w.s.Count("product", "Game opened"), opened + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UserGroupSystem::kFirstStartKey, 0), 1);
    EXPECT_TRUE(system->UserGroup() == "A" || system->UserGroup() == "B") << system->UserGroup();
    EXPECT_EQ(engine::PlayerPrefs::GetString(UserGroupSystem::kUserGroupKey, ""), system->UserGroup());
}

// A later start reads the stored group back and draws none: a group no draw can give shows it.
TEST(UserGroup, ALaterStartKeepsTheStoredGroup) {
    GroupWorld w;
    engine::PlayerPrefs::SetInt(UserGroupSystem::kFirstStartKey, 1);
    engine::PlayerPrefs::SetString(UserGroupSystem::kUserGroupKey, "C");
    UserGroupSystem* system = w.Start();
    w.s.Seconds(1.5f);
    EXPECT_EQ(system->UserGroup(), "C");
    EXPECT_EQ(engine::PlayerPrefs::GetString(UserGroupSystem::kUserGroupKey, ""), "C");
    EXPECT_EQ(w.s.Count("product", "Game opened"), 1) << "reported at every start";
}

}  // namespace
