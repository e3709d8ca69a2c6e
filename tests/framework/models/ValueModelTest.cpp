// Value models over a real store: notifications at the cap and on refusals, storage forms.
#include <gtest/gtest.h>

#include <vector>

#include "../../support/TempDir.h"
#include "framework/Common/Exceptions.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Models/ValueModelBaseLong.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Models reach the open store by themselves, so a test can prepare stored values before Init and
// look at them after Save.
class ValueModelTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::PrefsStore store{engine::PrefsStore::FileIn(dir.path())};
};

// Code that counts subscribers has to allow for this built-in handler: a model nobody listens to
// reports 1, not 0.
TEST_F(ValueModelTest, EventsStartWithOneDoNothingHandler) {
    ValueModelBaseInt model;
    EXPECT_EQ(model.OnValueChanged.Count(), 1u);
    EXPECT_EQ(model.OnNotEnoughValues.Count(), 1u);
    ValueModelBaseLong longModel;
    EXPECT_EQ(longModel.OnValueChanged.Count(), 1u);
    EXPECT_EQ(longModel.OnNotEnoughValues.Count(), 1u);
}

TEST_F(ValueModelTest, FreshCoinsAreZeroUnderTheCapWhileClassDefaultsAre200Of999999) {
    CoinValueModel coins;
    coins.Init();
    EXPECT_EQ(coins.CurrentValue(), 0);
    EXPECT_EQ(coins.MaxValue(), 300000);
    ValueModelBaseInt plain;
    // The defaults are fields that the caller passes to Init; CoinValueModel supplies its own
    // start value of 0 and cap of 300000.
    plain.Init("gems", plain.defStartValue, plain.defMaxValue);
    EXPECT_EQ(plain.CurrentValue(), 200);
    EXPECT_EQ(plain.MaxValue(), 999999);
}

// Adding past the cap shows the overshoot first, then the clamped value.
TEST_F(ValueModelTest, AddValueNotifiesTwiceAtTheCap) {
    CoinValueModel coins;
    coins.Init();
    coins.SetCurrentValue(299950);
    std::vector<int> seen;
    // The handler reads the model during the notification, which makes the value between the
    // addition and the clamping visible: 299950 + 100 = 300050, then 300000.
    auto sub = coins.OnValueChanged.Subscribe([&] { seen.push_back(coins.CurrentValue()); });
    coins.AddValue(100);
    EXPECT_EQ(seen, (std::vector<int>{300050, 300000}));
    EXPECT_EQ(coins.CurrentValue(), 300000);
}

TEST_F(ValueModelTest, DecValueBelowZeroIsRefusedByNotification) {
    CoinValueModel coins;
    coins.Init();
    coins.SetCurrentValue(40);
    int notEnough = 0, changed = 0;
    auto a = coins.OnNotEnoughValues.Subscribe([&] { ++notEnough; });
    auto b = coins.OnValueChanged.Subscribe([&] { ++changed; });
    // A refused decrease raises OnNotEnoughValues alone and leaves the value as it was. Spending
    // the exact balance is allowed, as the decrease by 40 shows.
    EXPECT_FALSE(coins.DecValue(50));
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(coins.CurrentValue(), 40);
    EXPECT_TRUE(coins.DecValue(40));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(coins.CurrentValue(), 0);
    EXPECT_TRUE(coins.isValueEnough(0));
    EXPECT_FALSE(coins.isValueEnough(1));
}

TEST_F(ValueModelTest, NegativeAddHasNoLowerBoundAndALoweredCapWaitsForTheNextAdd) {
    CoinValueModel coins;
    coins.Init();
    coins.AddValue(-30);
    EXPECT_EQ(coins.CurrentValue(), -30);
    coins.SetCurrentValue(500);
    // Setting a cap does not touch the current value, and neither does SetCurrentValue check
    // against it. The clamp belongs to AddValue, so even adding 0 brings 500 down to 100.
    coins.SetMaxValue(100);
    EXPECT_EQ(coins.CurrentValue(), 500);
    coins.AddValue(0);
    EXPECT_EQ(coins.CurrentValue(), 100);
}

TEST_F(ValueModelTest, NothingIsStoredUntilSave) {
    CoinValueModel coins;
    coins.Init();
    coins.AddValue(50);
    EXPECT_FALSE(store.HasKey("currentcoinValue"));
    coins.Save();
    EXPECT_EQ(store.TypeOf("currentcoinValue"), engine::PrefType::Int);
    EXPECT_EQ(store.GetInt("currentcoinValue"), 50);
    EXPECT_EQ(store.GetInt("maxcoinValue"), 300000);
    // A second model on the same store stands for the next start of the game and picks up the
    // saved balance.
    CoinValueModel again;
    again.Init();
    EXPECT_EQ(again.CurrentValue(), 50);
}

TEST_F(ValueModelTest, LoadNotifiesTheLoadedValue) {
    store.SetInt("currentcoinValue", 77);
    CoinValueModel coins;
    int seen = -1;
    // Subscribed before Init, because loading raises the event from inside it. The initial -1
    // would remain if no notification came.
    auto sub = coins.OnValueChanged.Subscribe([&] { seen = coins.CurrentValue(); });
    coins.Init();
    EXPECT_EQ(seen, 77);
}

TEST_F(ValueModelTest, LongModelKeepsSixtyFourBitValuesAsDecimalText) {
    ValueModelBaseLong model;
    model.Init("stars", 0, INT64_MAX);
    // Five billion does not fit into 32 bits, which is why the long model stores text where the
    // int model stores an Int.
    model.AddValue(5'000'000'000LL);
    model.Save();
    EXPECT_EQ(store.TypeOf("currentstars"), engine::PrefType::String);
    EXPECT_EQ(store.GetString("currentstars"), "5000000000");
    EXPECT_EQ(store.GetString("maxstars"), "9223372036854775807");
    ValueModelBaseLong again;
    // The start value and cap given here are fallbacks for missing keys; the stored cap replaces
    // the 10.
    again.Init("stars", 0, 10);
    EXPECT_EQ(again.CurrentValue(), 5'000'000'000LL);
    EXPECT_EQ(again.MaxValue(), INT64_MAX);
}

TEST_F(ValueModelTest, LongModelWithAStoredTextThatIsNoNumberFailsToLoad) {
    store.SetString("currentbroken", "lots");
    ValueModelBaseLong model;
    // Unreadable text is an error and does not fall back to the start value of 0.
    EXPECT_THROW(model.Init("broken", 0, 10), Framework::Common::FormatException);
}

TEST_F(ValueModelTest, LongModelRefusesDecreasesBelowZero) {
    ValueModelBaseLong model;
    model.Init("x", 10, 100);
    int notEnough = 0;
    auto sub = model.OnNotEnoughValues.Subscribe([&] { ++notEnough; });
    EXPECT_FALSE(model.DecValue(11));
    EXPECT_EQ(notEnough, 1);
    EXPECT_TRUE(model.DecValue(10));
    EXPECT_EQ(model.CurrentValue(), 0);
    // A negative decrease passes the check and adds its size: 0 - (-5) = 5.
    EXPECT_TRUE(model.DecValue(-5));
    EXPECT_EQ(model.CurrentValue(), 5);
}

}  // namespace
