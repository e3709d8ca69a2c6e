// Energy: spending, adding and the refill per physics step, with the clock set by the test.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "framework/Common/DateMaster.h"
#include "framework/Models/EnergyModel.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

using Framework::Common::DateMaster;

namespace {

// The model is never handed the store; it reads and writes the one that is open. Members are
// destroyed in reverse order, so the model goes first, then the store, then the directory.
class EnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The model's seconds count from 1 January 2014, so a stored refill stamp equals the value
        // of now at that moment. The lambda captures the fixture, hence the reset in TearDown
        // before the fixture is gone.
        DateMaster::SetClock([this] { return DateMaster::Make(2014, 1, 1) + std::chrono::seconds(now); });
    }
    void TearDown() override { DateMaster::ResetClock(); }

    testsupport::TempDir dir;
    // Held by pointer so that a test can close the store and open it again, as a restart of the
    // game would.
    std::unique_ptr<engine::PrefsStore> store = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir.path()));
    int now = 1'000'000;  // NowSeconds
    EnergyModel energy;
};

// The starting value of now, so expected stamps read as offsets from the beginning of the test.
constexpr int T = 1'000'000;

TEST_F(EnergyTest, FreshStockIsFullWithNoRefill) {
    energy.Init();
    EXPECT_EQ(energy.Energy(), 10);
    // A start time of 0 means that no refill is running.
    EXPECT_EQ(energy.RefullEnergyStartTimeInSec(), 0);
    EXPECT_EQ(energy.OnEnergyDecrased.Count(), 1u);
}

TEST_F(EnergyTest, SpendingStartsTheRefillAndTheUnitArrivesAfterSixtyOneSeconds) {
    energy.Init();
    std::vector<int> spent;
    auto sub = energy.OnEnergyDecrased.Subscribe([&](int n) { spent.push_back(n); });
    ASSERT_TRUE(energy.DecEnergy(1));
    EXPECT_EQ(spent, std::vector<int>{1});
    EXPECT_EQ(energy.Energy(), 9);
    EXPECT_EQ(store->GetInt("energy"), 9);
    EXPECT_EQ(store->GetInt("refullEnergyStart"), T);
    // One unit is missing and a unit takes 60 s.
    EXPECT_EQ(energy.TimeToFullRechange(), 60);

    // The comparison is strict: at 60 s the countdown shows 0, yet the unit is added only once
    // more than 60 s have passed.
    now = T + 60;
    energy.FixedUpdate();
    EXPECT_EQ(energy.Energy(), 9) << "exactly 60 s is not yet a unit";
    EXPECT_EQ(energy.TimeToNextRechange(), 0);
    now = T + 61;
    energy.FixedUpdate();
    EXPECT_EQ(energy.Energy(), 10);
    EXPECT_EQ(energy.RefullEnergyStartTimeInSec(), 0);
    EXPECT_EQ(store->GetInt("refullEnergyStart"), 0);
}

TEST_F(EnergyTest, UnitsEarnedWhileClosedArriveOnTheFirstStepUpToTheMaximum) {
    store->SetInt("energy", 3);
    store->SetInt("refullEnergyStart", T);
    store.reset();
    // 1000 s are worth 16 whole units, but only 7 are missing, so the stock stops at 10 and the
    // stamp is cleared.
    now = T + 1000;
    store = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir.path()));
    energy.Init();
    energy.FixedUpdate();
    EXPECT_EQ(energy.Energy(), 10);
    EXPECT_EQ(energy.RefullEnergyStartTimeInSec(), 0);
}

TEST_F(EnergyTest, PartialRefillKeepsTheSecondsOfAStartedMinute) {
    store->SetInt("energy", 3);
    store->SetInt("refullEnergyStart", T);
    energy.Init();
    // 150 s give two units, 3 + 2 = 5. The stamp moves on by the 120 s used, not to now, so the
    // remaining 30 s count towards the next unit.
    now = T + 150;
    energy.FixedUpdate();
    EXPECT_EQ(energy.Energy(), 5);
    EXPECT_EQ(energy.RefullEnergyStartTimeInSec(), T + 120);
    EXPECT_EQ(store->GetInt("energy"), 5);
}

TEST_F(EnergyTest, SpendingDuringARefillRestartsItFromNow) {
    store->SetInt("energy", 5);
    // 50 s of the current unit have already passed; spending moves the stamp to now and those
    // seconds are lost.
    store->SetInt("refullEnergyStart", T - 50);
    energy.Init();
    ASSERT_TRUE(energy.DecEnergy(1));
    EXPECT_EQ(energy.Energy(), 4);
    EXPECT_EQ(energy.RefullEnergyStartTimeInSec(), T);
}

TEST_F(EnergyTest, SpendingMoreThanTheStockFailsSilentlyAndNegativeCountsSpendTheirSize) {
    store->SetInt("energy", 2);
    energy.Init();
    int raised = 0, last = 0;
    auto sub = energy.OnEnergyDecrased.Subscribe([&](int n) { ++raised, last = n; });
    EXPECT_FALSE(energy.DecEnergy(3));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(energy.Energy(), 2);
    energy.AddEnergy(3);
    // The size of the count is spent, 5 - 2 = 3, while subscribers receive the signed number as it
    // was passed.
    EXPECT_TRUE(energy.DecEnergy(-2));
    EXPECT_EQ(energy.Energy(), 3);
    EXPECT_EQ(last, -2);
}

TEST_F(EnergyTest, AddingHasNoUpperClampAndEndsTheRefill) {
    store->SetInt("energy", 8);
    store->SetInt("refullEnergyStart", T);
    energy.Init();
    energy.AddEnergy(5);
    // Only the refill stops at 10; adding goes beyond it, and with nothing missing the refill
    // stamp is cleared.
    EXPECT_EQ(energy.Energy(), 13);
    EXPECT_EQ(energy.RefullEnergyStartTimeInSec(), 0);
}

TEST_F(EnergyTest, StockBelowTheMaximumWithoutATimeStampFillsOnTheFirstStep) {
    store->SetInt("energy", 4);
    energy.Init();
    // With now at 1,000,000 a stamp of 0 lies over 16,000 minutes back, far more than the six
    // missing units need.
    energy.FixedUpdate();
    EXPECT_EQ(energy.Energy(), 10);
}

// Driven by the engine: the physics step is what refills.
TEST_F(EnergyTest, EngineFixedStepsRunTheRefill) {
    engine::Engine engine;
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& model = engine.world().CreateGameObject("Energy").AddComponent<EnergyModel>();
    store->SetInt("energy", 9);
    // 61 s back is just past the strict 60 s limit, so the first physics step owes one unit. The
    // stamp has to be stored before Init reads it.
    store->SetInt("refullEnergyStart", T - 61);
    model.Init();
    for (int frame = 0; frame < 3; ++frame) engine.Step(1.0f / 60);  // at least one 0.02 s step
    EXPECT_EQ(model.Energy(), 10);
}

}  // namespace
