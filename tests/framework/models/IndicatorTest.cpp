// Value indicators on live scene objects: they follow the model, and stop when destroyed.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "framework/Models/CoinValueModelUIView.h"
#include "platform/di/Container.h"
#include "framework/Models/ValueTextIndicatorLongUIBase.h"
#include "framework/Models/ValueTextIndicatorUIWithButtonBase.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "framework/Models/TextLabel.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace {

// A text label on a scene object, as indicators hold theirs by handle; and a button stand-in.
struct Label : engine::Component, ITextLabel {
    std::string value;
    // Counts writes, so a test can notice one even if the text stays the same.
    int sets = 0;
    void SetText(std::string text) override { value = std::move(text), ++sets; }
    const std::string& text() const override { return value; }
};

// Tests invoke clicked directly to play the user's click.
struct Button : IClickable {
    engine::Event<> clicked;
    engine::Event<>& onClick() override { return clicked; }
};

struct CountingButtonView : ValueTextIndicatorUIWithButtonBase {
    int clicks = 0;
    void BtnClicked() override { ++clicks; }
};

// The store is declared before the engine, so scene objects are destroyed while the store is still
// open. Tests that need a value at start must write it before calling Init on the model.
struct SceneFixture : ::testing::Test {
    testsupport::TempDir dir;
    engine::PrefsStore store{engine::PrefsStore::FileIn(dir.path())};
    engine::Engine engine;
    engine::Scene& scene = engine.world().CreateScene("Test");
    SceneFixture() { engine.world().CompleteLoad(scene); }
    engine::GameObject& Make(const std::string& name) { return engine.world().CreateGameObject(name); }
};

using IndicatorTest = SceneFixture;

TEST_F(IndicatorTest, CoinViewShowsTheCoinsWhenItStartsAndFollowsThem) {
    store.SetInt("currentcoinValue", 120);
    CoinValueModel coins;
    coins.Init();
    Label& label = Make("Label").AddComponent<Label>();
    auto container = std::make_shared<di::Container>(scene);
    // The view is given no model; it gets the one bound in its scene's container. Container,
    // binding and label must all be in place before the first step, because that is when the view
    // starts.
    scene.Attach<di::Container>(container);
    container->BindInstance<CoinValueModel>(&coins);
    auto& view = Make("Coins").AddComponent<CoinValueModelUIView>();
    view.valueTxt = &label;
    engine.Step(1.0f / 60);
    EXPECT_EQ(label.text(), "120");
    coins.AddValue(30);
    EXPECT_EQ(label.text(), "150");
}

TEST_F(IndicatorTest, DestroyedIndicatorNoLongerFollowsTheModel) {
    CoinValueModel coins;
    coins.Init();
    Label& label = Make("Label").AddComponent<Label>();
    auto& go = Make("Coins");
    auto& view = go.AddComponent<ValueTextIndicatorIntUIBase>();
    view.valueTxt = &label;
    view.Init(&coins);
    // One handler is the do-nothing one each model starts with, the other belongs to the view.
    EXPECT_EQ(coins.OnValueChanged.Count(), 2u);
    engine::World::Destroy(&go);
    // Destroy is only a request until a frame has run; after it the view's subscription is gone
    // and the model's own handler remains.
    engine.Step(1.0f / 60);
    EXPECT_EQ(coins.OnValueChanged.Count(), 1u);
    // Init has already written to the label, so the check compares with this count and not with
    // zero.
    int sets = label.sets;
    coins.AddValue(5);
    EXPECT_EQ(label.sets, sets);
}

// No container is attached, so the view cannot find its model when it starts. The error must not
// escape from Step, and the label stays unwritten.
TEST_F(IndicatorTest, CoinViewWithoutItsModelFailsLoudlyAndTheFrameGoesOn) {
    Label& label = Make("Label").AddComponent<Label>();
    auto& view = Make("Coins").AddComponent<CoinValueModelUIView>();
    view.valueTxt = &label;
    EXPECT_NO_THROW(engine.Step(1.0f / 60));
    EXPECT_EQ(label.sets, 0);
}

TEST_F(IndicatorTest, LongIndicatorShowsKNotation) {
    ValueModelBaseLong model;
    model.Init("big", 1500, 10'000'000);
    Label& label = Make("Label").AddComponent<Label>();
    auto& view = Make("Big").AddComponent<ValueTextIndicatorLongUIBase>();
    view.valueTxt = &label;
    view.Init(&model);
    EXPECT_EQ(label.text(), "1,5k");
    // 1,500 + 1,233,067 = 1,234,567, which is 1.234567 million and is rounded to three decimals.
    model.AddValue(1'233'067);
    EXPECT_EQ(label.text(), "1,235M");
}

TEST_F(IndicatorTest, ButtonViewCallsBtnClickedUntilDisposed) {
    CoinValueModel coins;
    coins.Init();
    Label& label = Make("Label").AddComponent<Label>();
    Button button;
    auto& view = Make("Offer").AddComponent<CountingButtonView>();
    view.valueTxt = &label;
    // Label and button are assigned before Init, which writes the first text and leaves the view
    // ready for clicks.
    view.actionBtnClicked = &button;
    view.Init(&coins);
    EXPECT_EQ(label.text(), "0");
    button.clicked.Invoke();
    EXPECT_EQ(view.clicks, 1);
    view.Dispose();
    button.clicked.Invoke();
    EXPECT_EQ(view.clicks, 1);
    // An empty event proves that Dispose removed the handler, rather than leaving one that ignores
    // clicks.
    EXPECT_TRUE(button.clicked.Empty());
}

// The coin counter of the game's screens writes through a TextLabel into the UI's Text, found
// on the label's own object when the designer names none.
TEST_F(IndicatorTest, CoinViewWritesIntoTheUiTextThroughATextLabel) {
    store.SetInt("currentcoinValue", 75);
    CoinValueModel coins;
    coins.Init();
    auto container = std::make_shared<di::Container>(scene);
    scene.Attach<di::Container>(container);
    container->BindInstance<CoinValueModel>(&coins);
    auto& textObject = Make("CoinText");
    auto& text = textObject.AddComponent<engine::Text>();
    auto& label = textObject.AddComponent<TextLabel>();
    auto& view = Make("Coins").AddComponent<CoinValueModelUIView>();
    view.valueTxt = &label;
    // The text passes from the model through the view and the TextLabel into the Text component.
    // The label reads back the same string, so both ends are compared below.
    engine.Step(1.0f / 60);
    EXPECT_EQ(text.text, "75");
    coins.AddValue(50);
    EXPECT_EQ(text.text, "125");
    EXPECT_EQ(label.text(), "125");
}

// A label destroyed before its indicator is let go of, not written through a stale pointer.
TEST_F(IndicatorTest, IndicatorOutlivingItsLabelWritesNothing) {
    CoinValueModel coins;
    coins.Init();
    auto& textObject = Make("CoinText");
    textObject.AddComponent<engine::Text>();
    auto& label = textObject.AddComponent<TextLabel>();
    auto& view = Make("Coins").AddComponent<ValueTextIndicatorIntUIBase>();
    view.valueTxt = &label;
    view.Init(&coins);
    // The label goes with its object, while the view and the model live on. After the frame the
    // local reference label must not be used.
    engine::World::Destroy(&textObject);
    engine.Step(1.0f / 60);
    // The handle tests false once its target is destroyed, so the view can check it before writing
    // when the model changes.
    EXPECT_FALSE(view.valueTxt);
    EXPECT_NO_THROW(coins.AddValue(5));
}

}  // namespace
