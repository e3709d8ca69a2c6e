// The actions that drive the game: show and hide, the delayed win and loss with their pause and
// stop, the costume actions with their ownership flags, and the relay.
#include <gtest/gtest.h>

#include "ActionScene.h"
#include "gameplay/actions/ActionEquipCostumizationElement.h"
#include "gameplay/actions/ActionGameObjectOff.h"
#include "gameplay/actions/ActionGameObjectOn.h"
#include "gameplay/actions/ActionLooseWithDelay.h"
#include "gameplay/actions/ActionReplaceCostumizationElement.h"
#include "gameplay/actions/ActionShow.h"
#include "gameplay/actions/ActionWinWithDelay.h"
#include "gameplay/actions/ControllPointCompletedAction.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace actiontest;

namespace {

// Stands in for the win and lose flows, which are not built yet: it notes when it was called.
struct GameEnd : IGameWinController, IGameLooseController {
    // Engine times of the calls to each flow, in call order. They are absolute, so the test takes
    // off the time of the play before it compares; one entry per call also shows a flow that was
    // called twice.
    std::vector<float> wins, losses;
    void WinGame() override { wins.push_back(engine::Time::time()); }
    void LooseGame() override { losses.push_back(engine::Time::time()); }
};

// A costume system cut down to what the actions ask of it. worn holds one element id per slot and
// answers IsEquip, while equips keeps the Equip calls in order as "slot:id". A test can fill worn
// directly to have something on beforehand without leaving a trace in equips.
struct Costumes : ICostumizationSystemController {
    std::map<int, std::string> worn;
    std::vector<std::string> equips;
    void Equip(int slot, const std::string& id) override {
        worn[slot] = id;
        equips.push_back(std::to_string(slot) + ":" + id);
    }
    bool IsEquip(int slot, const std::string& id) const override {
        // find leaves the map alone; operator[] would add an entry for an empty slot and does not
        // compile in a const method.
        auto it = worn.find(slot);
        return it != worn.end() && it->second == id;
    }
};

// An element record as a level file names it.
CostumizationSpriteMeshData Element(std::string id, CostumizationSlotTypeEnum slot) {
    CostumizationSpriteMeshData e;
    e.elementId = std::move(id);
    e.slot = slot;
    return e;
}

// One command of a script. Steps must be listed in rising order of time, because the test looks
// only at the next one not yet sent. A time between two frames waits for the later one: 0.6 would
// be sent after the frame that reaches 0.75 s.
struct EndStep {
    float at;  // seconds after the play
    ActionType command;
};
// win picks both the action made and the list checked. runFor and calledAt are in seconds after
// the play, and an empty calledAt means the flow must stay uncalled for the whole run.
struct EndCase {
    const char* name;
    bool win;
    std::vector<EndStep> script;
    float runFor;
    std::vector<float> calledAt;
};

class DelayedGameEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(DelayedGameEnd, CallsTheFlowWhenItsTimerRunsOut) {
    const auto& c = GetParam();
    // Declared before the scene so that it outlives it, since the container is given only its
    // address.
    GameEnd end;
    // Inside this lambda c is the container and hides the test case of the same name.
    ActionScene s([&](di::Container& c) {
        c.BindInstance<IGameWinController>(static_cast<IGameWinController*>(&end));
        c.BindInstance<IGameLooseController>(static_cast<IGameLooseController*>(&end));
    });
    ActionBase* action = c.win ? static_cast<ActionBase*>(&s.Make<ActionWinWithDelay>("End", 2.0f))
                               : static_cast<ActionBase*>(&s.Make<ActionLooseWithDelay>("End", 2.0f));
    s.Frames(1);  // started and injected
    // Taken after the starting frame, so that frame does not count towards the delay.
    float t0 = engine::Time::time();
    action->Play();
    std::size_t next = 0;
    for (int frame = 1; frame * kStep <= c.runFor; ++frame) {
        // The frame runs before the commands due at its time, so a pause at 1 s comes after four
        // frames have used up 1 of the 2 s. Resumed after frame 20, at 5 s, the timer needs four
        // more frames and the win comes at frame 24, which is 6 s. A stop sent at 0.5 s runs the
        // effect at once, so the loss is noted at that same time.
        s.Frames(1);
        while (next < c.script.size() && c.script[next].at <= frame * kStep) action->Send(c.script[next++].command);
    }
    std::vector<float> called;
    for (float t : (c.win ? end.wins : end.losses)) called.push_back(t - t0);
    // Exact float comparison works here because the times are small multiples of 0.25, which
    // binary floats hold without rounding.
    EXPECT_EQ(called, c.calledAt);
    EXPECT_TRUE((c.win ? end.losses : end.wins).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Timers, DelayedGameEnd,
    ::testing::Values(EndCase{"WinAfterTwoSeconds", true, {}, 8, {2.0f}},
                      // Paused at 1 s and resumed at 5 s: the win moves to 6 s.
                      EndCase{"WinPausedAndResumed", true, {{1, ActionType::PAUSE}, {5, ActionType::RESUME}}, 8, {6.0f}},
                      EndCase{"LossOnAnEarlyStop", false, {{0.5f, ActionType::STOP}}, 8, {0.5f}},
                      EndCase{"LossHeldBackByAPause", false, {{1, ActionType::PAUSE}}, 30, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the flows bound the actions start and, when they fire, log instead of failing.
TEST(DelayedGameEnd, WithoutAFlowLogsTheAction) {
    ActionScene s;
    enginetest::LogCapture log;
    // The scene has a context but no bindings, so no win flow can be injected. Stop runs the
    // effect directly, without waiting for a timer.
    auto& win = s.Make<ActionWinWithDelay>("LastStep");
    s.Frames(1);
    win.Stop();
    EXPECT_TRUE(log.Contains("ActionWinWithDelay LastStep: no win controller"));
}

struct VisibilityCase {
    const char* name;
    int kind;  // 0 ActionShow, 1 ActionGameObjectOn, 2 ActionGameObjectOff
    bool startActive;
    bool activeAfterPlay;
    bool activeAfterStop;
};

class VisibilityAction : public ::testing::TestWithParam<VisibilityCase> {};

// The 1 s duration is four frames, so the target is checked once right after the play and once
// after the timer has stopped the action. ShowOnPlay must stay visible through that stop, while
// the other two must leave the target as it was until then.
TEST_P(VisibilityAction, ActsOnItsTarget) {
    const auto& c = GetParam();
    ActionScene s;
    auto& target = s.engine.world().CreateGameObject("Target");
    target.SetActive(c.startActive);
    ActionBase* a = nullptr;
    // The target field is reached through the concrete type, and it is set after the object has
    // joined the scene but before the play.
    if (c.kind == 0) (a = &s.Make<ActionShow>("A", 1.0f), static_cast<ActionShow*>(a)->targetGameObject = &target);
    if (c.kind == 1) (a = &s.Make<ActionGameObjectOn>("A", 1.0f), static_cast<ActionGameObjectOn*>(a)->targetGameObject = &target);
    if (c.kind == 2) (a = &s.Make<ActionGameObjectOff>("A", 1.0f), static_cast<ActionGameObjectOff*>(a)->targetGameObject = &target);
    a->Play();
    EXPECT_EQ(target.activeSelf(), c.activeAfterPlay);
    s.Frames(4);  // the timer runs out
    EXPECT_EQ(target.activeSelf(), c.activeAfterStop);
}

INSTANTIATE_TEST_SUITE_P(Actions, VisibilityAction,
                         ::testing::Values(VisibilityCase{"ShowOnPlay", 0, false, true, true},
                                           VisibilityCase{"OnWhenStopped", 1, false, false, true},
                                           VisibilityCase{"OffWhenStopped", 2, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VisibilityAction, WithoutTargetDoNothing) {
    ActionScene s;
    enginetest::LogCapture log;
    auto& on = s.Make<ActionGameObjectOn>("On");
    auto& off = s.Make<ActionGameObjectOff>("Off");
    auto& show = s.Make<ActionShow>("Show");
    on.Stop();
    off.Stop();
    show.Play();
    EXPECT_TRUE(log.Contains("ActionShow Show has no target"));
    // Only the show action reports a missing target; a message naming the "On" action or its
    // object would fail here.
    EXPECT_FALSE(log.Contains("On"));
}

// The relay passes its events on after its delay and nothing else.
TEST(ControllPointCompletedAction, RelaysAfterItsDelay) {
    ActionScene s;
    auto& relay = s.Make<ControllPointCompletedAction>("Relay", 0.5f);
    auto& next = s.Make("Next");
    relay.OnStopListiners = {Entry(next, ActionType::PLAY)};
    // The 0.5 s delay is two frames: after the first nothing has been sent, and the second runs
    // the timer out and sends the stop list. The relay itself writes nothing to the journal.
    relay.Play();
    s.Frames(1);
    EXPECT_EQ(s.journal.Count("Next.play"), 0);
    s.Frames(1);
    EXPECT_EQ(s.journal.Count("Next.play"), 1);
}

// equips lists the Equip calls expected, not what is worn at the end. It is empty for
// ReplaceNotWorn, where the swap has nothing to replace but the new element's flags must still be
// set.
struct CostumeCase {
    const char* name;
    bool replace;
    bool replacedIsWorn;
    std::vector<std::string> equips;
};

class CostumeAction : public ::testing::TestWithParam<CostumeCase> {};

// Whatever is equipped, the element handed out ends unlocked and bought; the one replaced keeps
// its flags.
TEST_P(CostumeAction, EquipsAndMarksTheElementOwned) {
    const auto& c = GetParam();
    Costumes costumes;
    // Slot 2 is the number under which the TOP_CLOTHES elements below reach the costume system, as
    // the expected "2:newHat" shows.
    if (c.replacedIsWorn) costumes.worn[2] = "oldHat";
    ActionScene s([&](di::Container& k) {
        k.BindInstance<ICostumizationSystemController>(static_cast<ICostumizationSystemController*>(&costumes));
    });
    const auto oldHat = Element("oldHat", CostumizationSlotTypeEnum::TOP_CLOTHES);
    const auto newHat = Element("newHat", CostumizationSlotTypeEnum::TOP_CLOTHES);
    ActionBase* a;
    if (c.replace) {
        auto& r = s.Make<ActionReplaceCostumizationElement>("Swap");
        r.replaceThis = &oldHat;
        r.onThis = &newHat;
        a = &r;
    } else {
        auto& e = s.Make<ActionEquipCostumizationElement>("Give");
        e.equipedElement = &newHat;
        a = &e;
    }
    s.Frames(1);
    a->Play();
    EXPECT_EQ(costumes.equips, c.equips);
    // The keys are the element id followed directly by the flag name, with no separator.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("newHatunlocked"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("newHatbuyStatus"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("oldHatunlocked"));
}

INSTANTIATE_TEST_SUITE_P(Actions, CostumeAction,
                         ::testing::Values(CostumeCase{"Equip", false, false, {"2:newHat"}},
                                           CostumeCase{"ReplaceWorn", true, true, {"2:newHat"}},
                                           CostumeCase{"ReplaceNotWorn", true, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flags are written even before the costume system is part of the scene.
TEST(CostumeAction, WritesTheFlagsWithoutACostumeSystem) {
    // With no bindings there is nothing to equip through, so the two flags are the only result to
    // check.
    ActionScene s;
    const auto cape = Element("cape", CostumizationSlotTypeEnum::HAT);
    auto& e = s.Make<ActionEquipCostumizationElement>("Give");
    e.equipedElement = &cape;
    s.Frames(1);
    e.Play();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("capeunlocked"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("capebuyStatus"), 1);
}

}  // namespace
