// The shipped game scene built by the real loader, laid out, and measured: where a screen's parts
// sit against each other, from the rectangles the scene's own transforms give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ShippedGameScene.h"
#include "framework/UIAnim/ScalePulsationDotTween.h"
#include "gameplay/presentation/SpeechBubbleLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using apptest::ShippedGameScene;

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin) {
    return inner.xMin() >= outer.xMin() + margin && inner.xMax() <= outer.xMax() - margin &&
           inner.yMin() >= outer.yMin() + margin && inner.yMax() <= outer.yMax() - margin;
}

// The win panel's frame is drawn in its outer 40 units: a button there looks as if it stuck out.
TEST(GameSceneLayout, WinButtonsSitInsideTheWinPanel) {
    ShippedGameScene scene;
    const auto panel = scene.RectOf("GameWinView/Visual/WinState/Panel");
    for (const char* button : {"ShopBtn", "BackBtn", "NextBtn", "RewardBtn"}) {
        SCOPED_TRACE(button);
        const auto rect = scene.RectOf(std::string("GameWinView/Visual/WinState/") + button);
        EXPECT_TRUE(Inside(rect, panel, 40)) << rect.xMin() << ".." << rect.xMax() << " x " << rect.yMin() << ".."
                                             << rect.yMax();
    }
}

// The countdown's fill, the unlit track under it and the digit share one centre.
TEST(GameSceneLayout, CountdownDialCentredOnItsDigit) {
    ShippedGameScene scene;
    const std::string view = "GameLooseView/Stage2/ResumeRewardView/";
    const auto digit = scene.RectOf(view + "Countdown/TimeTxt");
    for (const char* part : {"Countdown", "CountdownTrack"}) {
        SCOPED_TRACE(part);
        const auto dial = scene.RectOf(view + part);
        EXPECT_NEAR(dial.center().x, digit.center().x, 0.5f);
        EXPECT_NEAR(dial.center().y, digit.center().y, 0.5f);
        EXPECT_GT(dial.width, 0);
    }
}

// The settings rows fill their panel: each row inside it, and no more room under the last row
// than one row's pitch.
TEST(GameSceneLayout, SettingsPanelWithoutEmptySpace) {
    ShippedGameScene scene;
    const std::string panelPath = "SettingPanelView/Visual/Panel";
    const auto panel = scene.RectOf(panelPath);
    float lowest = panel.yMax(), previous = 0, pitch = 0;
    for (const char* row : {"SoundBtn", "MusicBtn", "VibroBtn"}) {
        SCOPED_TRACE(row);
        const auto rect = scene.RectOf(panelPath + "/" + row);
        EXPECT_TRUE(Inside(rect, panel, 20));
        if (previous != 0) pitch = std::max(pitch, std::abs(rect.center().y - previous));
        previous = rect.center().y;
        lowest = std::min(lowest, rect.yMin());
    }
    ASSERT_GT(pitch, 0);
    EXPECT_LT(lowest - panel.yMin(), pitch);
}

// Every layout of the step bar is centred on the screen and stays on it, its marks apart.
TEST(GameSceneLayout, StepBarLayoutsCentredOnTheScreen) {
    ShippedGameScene scene;
    const auto screen = scene.RectOf("LevelStepBar");
    for (int layout = 1; layout <= 4; ++layout) {
        SCOPED_TRACE(layout);
        const std::string cont = "LevelStepBar/Steps" + std::to_string(layout);
        const auto first = scene.RectOf(cont + "/Step1");
        const auto last = scene.RectOf(cont + "/Step" + std::to_string(layout));
        EXPECT_NEAR((first.xMin() + last.xMax()) / 2, screen.center().x, 0.5f);
        EXPECT_TRUE(Inside(first, screen, 20));
        EXPECT_TRUE(Inside(last, screen, 20));
        for (int k = 2; k <= layout; ++k)
            EXPECT_GE(scene.RectOf(cont + "/Step" + std::to_string(k)).xMin(),
                      scene.RectOf(cont + "/Step" + std::to_string(k - 1)).xMax());
    }
}

double Luminance(const engine::Color& c) {
    auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What shows behind `go`: `backdrop` under every image of its ancestors, the outermost first.
engine::Color Behind(const engine::GameObject& go, engine::Color backdrop) {
    std::vector<const engine::Image*> images;
    for (const engine::GameObject* g = go.parent(); g; g = g->parent())
        if (auto* image = g->GetComponent<engine::Image>()) images.push_back(image);
    for (auto it = images.rbegin(); it != images.rend(); ++it) backdrop = engine::Color::Lerp(backdrop, (*it)->color, (*it)->color.a);
    backdrop.a = 1;
    return backdrop;
}

void EachText(const engine::GameObject& go, const std::function<void(const engine::GameObject&, const engine::Text&)>& f) {
    if (auto* text = go.GetComponent<engine::Text>()) f(go, *text);
    for (const auto& child : go.children()) EachText(*child, f);
}

// The level numbers and the coins over a level stay readable whatever the level draws behind
// them, from a white sky to a night: every text has at least the contrast of body text against
// what shows behind it over either extreme.
TEST(GameSceneLayout, TopBarReadableOnAnyBackground) {
    ShippedGameScene scene;
    int texts = 0;
    for (const char* part : {"GamePanel/Visual/LevelNumberShower", "CoinCounter/Coins"}) {
        auto* root = scene.Find(part);
        ASSERT_NE(root, nullptr) << part;
        EachText(*root, [&](const engine::GameObject& go, const engine::Text& text) {
            ++texts;
            for (const auto& backdrop : {engine::Color::White(), engine::Color{0, 0, 0, 1}})
                EXPECT_GE(Contrast(text.color, Behind(go, backdrop)), 4.5)
                    << part << "/" << go.name() << " over " << (backdrop.r > 0 ? "white" : "black");
        });
    }
    EXPECT_GE(texts, 3);  // the two level numbers and the coins
}

// A picked option's right or wrong mark is a whole card: the picture is drawn after it so that
// the player still sees what was picked, and the dimming mask after both.
TEST(GameSceneLayout, ChoiceCellsDrawThePictureOverTheMark) {
    ShippedGameScene scene;
    for (const char* name : {"Cell1", "Cell2", "Cell3", "Cell4"}) {
        SCOPED_TRACE(name);
        auto* cell = scene.Find(std::string("ChoosePanelView/Visual/") + name);
        ASSERT_NE(cell, nullptr);
        auto order = [&](const char* child) {
            const auto& children = cell->children();
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i]->name() == child) return static_cast<int>(i);
            ADD_FAILURE() << "no " << child;
            return -1;
        };
        EXPECT_GT(order("Picture"), order("RightChooseAnim"));
        EXPECT_GT(order("Picture"), order("WrongChooseAnim"));
        EXPECT_GT(order("BlockMask"), order("Picture"));
    }
}

// A row of fewer options than cells is centred when the panel opens (see the choice panel's
// tests); here the full row the scene gives is itself centred in the panel.
TEST(GameSceneLayout, ChoiceRowCentredInThePanel) {
    ShippedGameScene scene;
    const auto panel = scene.RectOf("ChoosePanelView/Visual");
    const auto first = scene.RectOf("ChoosePanelView/Visual/Cell1");
    const auto last = scene.RectOf("ChoosePanelView/Visual/Cell4");
    EXPECT_NEAR((first.xMin() + last.xMax()) / 2, panel.center().x, 0.5f);
}

// The tutorial hand is a pressing picture, not a glyph of the text font: its fingertip (the
// pivot) lies on the cell's picture, it is about as tall as the cell, stays on the panel, nothing
// drawn in the cell comes after it, no mask above it cuts it, and it keeps within the cell's
// width, where the next cell would be drawn over it.
TEST(GameSceneLayout, TutorialHandOverItsCell) {
    ShippedGameScene scene;
    const auto panel = scene.RectOf("ChoosePanelView/Visual");
    for (const char* name : {"Cell1", "Cell2", "Cell3", "Cell4"}) {
        SCOPED_TRACE(name);
        const std::string cellPath = std::string("ChoosePanelView/Visual/") + name;
        auto* cell = scene.Find(cellPath);
        ASSERT_NE(cell, nullptr);
        auto* hand = cell->FindChild("TutHand");
        ASSERT_NE(hand, nullptr);
        auto* image = hand->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->color.a, 1.0f);
        EXPECT_EQ(cell->children().back().get(), hand);
        EXPECT_NE(hand->GetComponent<ScalePulsationDotTween>(), nullptr) << "the hand presses while it shows";
        for (const engine::GameObject* g = hand; g; g = g->parent()) EXPECT_EQ(g->GetComponent<engine::RectMask2D>(), nullptr) << g->name();

        auto& rect = engine::EnsureRectTransform(*hand);
        const auto handRect = rect.ScreenRect();
        const engine::Vector2 tip{handRect.xMin() + rect.pivot().x * handRect.width, handRect.yMin() + rect.pivot().y * handRect.height};
        const auto picture = scene.RectOf(cellPath + "/Picture");
        EXPECT_TRUE(picture.Contains(tip)) << tip.x << ", " << tip.y;
        const auto cellRect = scene.RectOf(cellPath);
        EXPECT_GE(handRect.height, cellRect.height * 0.6f);
        EXPECT_LE(handRect.height, cellRect.height);
        EXPECT_TRUE(Inside(handRect, panel, 0));
        EXPECT_GE(handRect.xMin(), cellRect.xMin());
        EXPECT_LE(handRect.xMax(), cellRect.xMax());
    }
}

// A speech bubble laid out against the shipped panel, for speakers all over the screen: it stays
// on the screen, it and its tail stay above the options, the tail leaves the straight part of its
// bottom edge and leans towards the speaker (as far as a tail can lean), reaching them when they
// stand free below it and not too near the screen's side.
TEST(GameSceneLayout, SpeechBubblesPointAtTheSpeakerClearOfThePanel) {
    ShippedGameScene scene;
    const engine::Vector2 screen{1080, 1920};
    // The canvas's middle is the layout's origin.
    const float panelTop = scene.RectOf("ChoosePanelView/Visual").yMax() - scene.RectOf("ChoosePanelView").center().y;
    struct Case {
        const char* name;
        float designedX;
        engine::Vector2 speaker;
        bool reached;  // the tail's tip ends by the speaker
    };
    const Case cases[] = {
        {"under its designed place", -270, {-270, -200}, true},
        {"beside its designed place", 144, {-100, -150}, true},
        {"at the left edge", -270, {-530, -300}, false},
        {"at the right edge", 270, {530, -300}, false},
        {"far from its designed place", -270, {450, -250}, true},
        {"just above the panel", 0, {60, panelTop + 5}, false},
        {"behind the panel", 80, {80, panelTop - 300}, false},
        {"below the screen", 270, {300, -1200}, false},
        {"near the top", -200, {-200, 700}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpeechBubbleLayout::Input in;
        in.canvasSize = screen;
        in.designedX = c.designedX;
        in.speakerTop = c.speaker;
        in.panelTop = panelTop;
        const auto p = SpeechBubbleLayout::Place(in);
        const engine::Rect bubble{p.centre.x - in.bubbleSize.x / 2, p.centre.y - in.bubbleSize.y / 2, in.bubbleSize.x, in.bubbleSize.y};
        EXPECT_TRUE(Inside(bubble, engine::Rect{-screen.x / 2, -screen.y / 2, screen.x, screen.y}, 0))
            << bubble.xMin() << ".." << bubble.xMax() << " x " << bubble.yMin() << ".." << bubble.yMax();
        const auto base = SpeechBubbleLayout::TailBase(in, p), tip = SpeechBubbleLayout::TailTip(in, p);
        EXPECT_GT(std::min(bubble.yMin(), tip.y), panelTop);
        EXPECT_NEAR(base.y, bubble.yMin(), 0.01f);
        EXPECT_LE(std::abs(base.x - p.centre.x), in.bubbleSize.x / 2 - in.cornerInset + 0.01f);
        const float lean = engine::Vector2::Angle(tip - base, c.speaker - base);
        if (c.speaker.y < base.y && std::abs(p.tailAngle) < in.maxTailAngle) {
            EXPECT_LT(lean, 1.0f);
        } else if (std::abs(c.speaker.x - base.x) > 1) {
            EXPECT_EQ(p.tailAngle > 0, c.speaker.x > base.x);
        } else {
            EXPECT_EQ(p.tailAngle, 0);
        }
        if (c.reached) {
            EXPECT_NEAR(engine::Vector2::Distance(tip, c.speaker), in.gap, 1.0f);
        }
    }
}

}  // namespace
