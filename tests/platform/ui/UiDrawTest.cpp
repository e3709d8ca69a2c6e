/*
 * Builds small UI trees, steps the engine a frame at a time and compares what reaches the render
 * system's draw list with colours, rectangles, text and order worked out by hand. The shared
 * fixture registers a UI draw source with the render system, and the tests find an item by the
 * instance id of the component that produced it. A test changes components, calls Frame() and only
 * then reads the list, so the order of those steps matters. The slider test uses the plain UI
 * fixture instead and checks values and anchors, and the test of button defaults needs no engine.
 */
#include <functional>

#include "UiFixture.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawSource.h"

using namespace uitest;

namespace {

// The base class is constructed first, so `engine` already exists when `render` is built from it.
struct UiDrawFixture : UiFixture {
    RenderSystem render{engine};
    UiDrawSource uiDraws;
    UiDrawFixture() { render.AddSource(&uiDraws); }
    // Returns null when the component drew nothing, which several tests expect. The pointer goes
    // into the render system's own list, so look the item up again after another Frame() instead
    // of keeping it.
    const DrawItem* ItemOf(const Component& c) {
        for (const DrawItem& item : render.drawList().items)
            if (item.sourceId == c.GetInstanceID()) return &item;
        return nullptr;
    }
    // A component that drew nothing gets the size of the list, so it compares as painted after
    // everything else.
    std::size_t IndexOf(const Component& c) {
        const auto& items = render.drawList().items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].sourceId == c.GetInstanceID()) return i;
        return items.size();
    }
};

TEST_F(UiDrawFixture, CanvasGroupsMultiplyTheirAlphaUnlessTheyIgnoreTheirParents) {
    auto& outer = Panel("Outer", *canvas, {}, {500, 500});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = Panel("Inner", outer, {}, {100, 100});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    auto& lone = Panel("Lone", outer, {}, {100, 100});
    auto& own = lone.AddComponent<CanvasGroup>();
    own.alpha = 0.9f;
    // Without this flag the panel would come out at 0.9 * 0.5 = 0.45; with it the outer group's
    // alpha is left out and 0.9 stands.
    own.ignoreParentGroups = true;
    auto& hidden = Panel("Hidden", outer, {}, {100, 100});
    hidden.AddComponent<CanvasGroup>().alpha = 0;
    Frame();
    ASSERT_NE(ItemOf(*inner.GetComponent<Image>()), nullptr);
    EXPECT_NEAR(ItemOf(*outer.GetComponent<Image>())->color.a, 0.5f, 1e-6f);
    // The image's own alpha takes part too: 0.8 * 0.5 (inner) * 0.5 (outer) = 0.2.
    EXPECT_NEAR(ItemOf(*inner.GetComponent<Image>())->color.a, 0.2f, 1e-6f);
    EXPECT_NEAR(ItemOf(*lone.GetComponent<Image>())->color.a, 0.9f, 1e-6f);
    // A group alpha of zero removes the item from the list altogether, rather than leaving one
    // with alpha 0.
    EXPECT_EQ(ItemOf(*hidden.GetComponent<Image>()), nullptr);
}

TEST_F(UiDrawFixture, UiPaintsByCanvasOrderThenHierarchyOverTheWorld) {
    auto& first = Panel("First", *canvas, {}, {10, 10});
    auto& second = Panel("Second", *canvas, {}, {10, 10});
    auto& popups = MakeCanvas("Popups", 3);
    auto& popup = Panel("Popup", popups, {}, {10, 10});
    // Raised from 0 to 4, above the 3 of the popups canvas. The canvas that was made first must
    // now paint last, so creation order cannot pass for sorting order.
    canvas->GetComponent<Canvas>()->sortingOrder = 4;
    Frame();
    EXPECT_LT(IndexOf(*popup.GetComponent<Image>()), IndexOf(*first.GetComponent<Image>()));
    EXPECT_LT(IndexOf(*first.GetComponent<Image>()), IndexOf(*second.GetComponent<Image>()));
    // IndexOf gives the list size for a missing item, and the two comparisons above would accept
    // that for `second`. This line proves that it was drawn.
    EXPECT_LT(IndexOf(*second.GetComponent<Image>()), render.drawList().items.size());
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Counted along the fill method: for Horizontal 0 is the left edge and 1 the right, for
    // Vertical 0 is the bottom.
    int origin;
    Rect drawn;  // screen rect of the visible part
    Vector2 uvMin, uvMax;
};

class ImageFill : public UiDrawFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ProgressBarShowsItsFilledPart) {
    const auto& c = GetParam();
    // The panel is centred on the 1080 by 1920 screen, so x starts at 540 - 200 = 340 and y at 960
    // - 50 = 910.
    auto& bar = Panel("Bar", *canvas, {0, 0}, {400, 100});  // x 340..740, y 910..1010
    auto& image = *bar.GetComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    // A quarter of the 400 wide bar is 100. Filled from the right it starts at 740 - 100 = 640 and
    // its u range at 0.75, so the picture is cut off rather than squeezed.
    image.fillAmount = 0.25f;
    Frame();
    const DrawItem* item = ItemOf(image);
    ASSERT_NE(item, nullptr);
    // Corners 0 and 2 are opposite ones, the minimum and the maximum of the rectangle, so the two
    // fix the whole quad.
    EXPECT_NEAR(item->corners[0].x, c.drawn.xMin(), 1e-3f);
    EXPECT_NEAR(item->corners[0].y, c.drawn.yMin(), 1e-3f);
    EXPECT_NEAR(item->corners[2].x, c.drawn.xMax(), 1e-3f);
    EXPECT_NEAR(item->corners[2].y, c.drawn.yMax(), 1e-3f);
    EXPECT_EQ(item->uvMin, c.uvMin);
    EXPECT_EQ(item->uvMax, c.uvMax);
    // An empty bar must leave no item, whatever the fill method.
    image.fillAmount = 0;
    Frame();
    EXPECT_EQ(ItemOf(image), nullptr);
}

// The linear cases trim the rectangle and the uv range by the same share. The radial case expects
// both in full, so its quad does not depend on the fill amount.
INSTANTIATE_TEST_SUITE_P(Ui, ImageFill,
                         ::testing::Values(FillCase{"FromLeft", FillMethod::Horizontal, 0, {340, 910, 100, 100}, {0, 0}, {0.25f, 1}},
                                           FillCase{"FromRight", FillMethod::Horizontal, 1, {640, 910, 100, 100}, {0.75f, 0}, {1, 1}},
                                           FillCase{"FromBottom", FillMethod::Vertical, 0, {340, 910, 400, 25}, {0, 0}, {1, 0.25f}},
                                           FillCase{"Radial", FillMethod::Radial360, 0, {340, 910, 400, 100}, {0, 0}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawFixture, TextCarriesItsStringAndScreenFontSize) {
    // Half the reference size on both axes, so the canvas scale is 0.5 whichever axis is matched,
    // and the font size of 60 is drawn as 30. The fixture's destructor puts the default screen
    // size back.
    Screen::SetSize(540, 960);
    auto& label = Element("Label", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100}).AddComponent<Text>();
    label.text = "Level 12";
    label.fontSize = 60;
    label.alignment = TextAnchor::MiddleCenter;
    Frame();
    const DrawItem* item = ItemOf(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Text);
    EXPECT_EQ(item->text, "Level 12");
    EXPECT_FLOAT_EQ(item->fontSize, 30);
    EXPECT_EQ(item->alignment, TextAnchor::MiddleCenter);
}

TEST_F(UiDrawFixture, NonInteractableButtonIsTintedDisabled) {
    auto& ok = Panel("Ok", *canvas, {}, {100, 100});
    auto& button = ok.AddComponent<Button>();
    Frame();
    EXPECT_EQ(ItemOf(*ok.GetComponent<Image>())->color, Color::White());
    button.interactable = false;
    Frame();
    EXPECT_EQ(ItemOf(*ok.GetComponent<Image>())->color, button.disabledColor);
}

// A button's state as drawn: a coloured picture under a group, in each state a player sees.
struct TintCase {
    const char* name;
    // Runs after the button has been drawn once in its normal state; `centre` is the button's
    // middle in screen coordinates.
    std::function<void(Button&, CanvasGroup&, InputState&, Vector2 centre)> arrange;
    // Takes the button so that the expected tint is read from its own colour fields, and the cases
    // hold no copies of the default colours.
    Color (*expected)(const Button&);
};

class ButtonTint : public UiDrawFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ButtonTint, TheTargetGraphicIsDrawnInTheColourOfTheState) {
    // Anchors from 0 to 1 with no size delta stretch the group over the whole canvas.
    auto& group = Element("Group", *canvas, {0, 0}, {1, 1}, {}, {}).AddComponent<CanvasGroup>();
    auto& ok = Panel("Ok", group.gameObject(), {}, {100, 100});
    // A different value in each colour channel, so a tint that replaced the image's colour, or
    // mixed up channels, would show.
    ok.GetComponent<Image>()->color = {1, 0.5f, 0.25f, 1};
    auto& button = ok.AddComponent<Button>();
    Frame();
    GetParam().arrange(button, group, input.state(), Centre(ok));
    // A press and a release queued together take a frame each.
    Frame();
    Frame();
    Color tint = GetParam().expected(button);
    // The tint multiplies the image's colour channel by channel. A white tint gives back {1, 0.5,
    // 0.25, 1}, and a tint alpha of 0.5 would give an alpha of 0.5.
    Color want{1 * tint.r, 0.5f * tint.g, 0.25f * tint.b, tint.a};
    Color got = ItemOf(*ok.GetComponent<Image>())->color;
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonTint,
    ::testing::Values(
        TintCase{"Normal", [](Button&, CanvasGroup&, InputState&, Vector2) {}, [](const Button& b) { return b.normalColor; }},
        TintCase{"HeldDown", [](Button&, CanvasGroup&, InputState& in, Vector2 at) { in.Press(at); },
                 [](const Button& b) { return b.pressedColor; }},
        TintCase{"ReleasedAgain",
                 [](Button&, CanvasGroup&, InputState& in, Vector2 at) {
                     in.Press(at);
                     // The pointer still rests on the button after the release, so the expected
                     // state is highlighted and not normal.
                     in.Release(at);
                 },
                 [](const Button& b) { return b.highlightedColor; }},
        TintCase{"NotInteractable", [](Button& b, CanvasGroup&, InputState&, Vector2) { b.interactable = false; },
                 [](const Button& b) { return b.disabledColor; }},
        // A press on a button that may not be used leaves it looking disabled, not pressed.
        TintCase{"NotInteractableHeldDown",
                 [](Button& b, CanvasGroup&, InputState& in, Vector2 at) {
                     b.interactable = false;
                     in.Press(at);
                 },
                 [](const Button& b) { return b.disabledColor; }},
        TintCase{"GroupNotInteractable", [](Button&, CanvasGroup& g, InputState&, Vector2) { g.interactable = false; },
                 [](const Button& b) { return b.disabledColor; }},
        TintCase{"NoTransition",
                 [](Button& b, CanvasGroup&, InputState&, Vector2) {
                     // With no transition the state never reaches the picture: the expected tint
                     // is white although the button is also disabled.
                     b.transition = Selectable::Transition::None;
                     b.interactable = false;
                 },
                 [](const Button&) { return Color::White(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Without any colours set, a button that may not be used looks it: darker and see-through.
TEST(ButtonDefaults, DisabledIsVisiblyDimmed) {
    Button b;
    // Upper bounds rather than exact colours, so the default can be tuned as long as it stays
    // visibly dimmed.
    EXPECT_LE(b.disabledColor.r, 0.8f);
    EXPECT_LE(b.disabledColor.a, 0.6f);
    EXPECT_EQ(b.normalColor, Color::White());
}

TEST_F(UiFixture, SliderClampsNotifiesAndFollowsThePointer) {
    auto& track = Panel("Slider", *canvas, {0, 0}, {1000, 40});  // x 40..1040
    auto& fillArea = Element("Fill Area", track, {0, 0}, {1, 1}, {}, {});
    // Both x anchors start at 0, so the fill has no width until the slider moves its right anchor
    // to the normalized value.
    auto& fill = Element("Fill", fillArea, {0, 0}, {0, 1}, {}, {});
    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = &static_cast<RectTransform&>(fill.transform());
    slider.minValue = 0;
    slider.maxValue = 200;
    std::vector<float> seen;
    auto sub = slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    // Clamped to the maximum of 200, and that clamped value is what subscribers receive.
    slider.SetValue(500);
    slider.SetValue(200);  // no change, no notification
    // Moves the value and the fill without adding to `seen`: 50 of 200 is 0.25, which is also the
    // fill's right anchor.
    slider.SetValueWithoutNotify(50);
    EXPECT_EQ(seen, std::vector<float>{200});
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_EQ(static_cast<RectTransform&>(fill.transform()).anchorMax(), (Vector2{0.25f, 1}));
    // Pressing at three quarters of the track and dragging to its start.
    Vector2 at{40 + 750, 960};
    input.state().Press(at);
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 150);
    // x = 0 lies to the left of the track, which begins at 40, so the drag also checks that a
    // pointer beyond the end is clamped to the minimum.
    input.state().Move({0, 960});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0);
    input.state().Release({0, 960});
    Frame();
    slider.interactable = false;
    // The same point gave 150 while the slider was interactable, so a value still at 0 shows that
    // the tap was ignored.
    Tap(at);
    EXPECT_FLOAT_EQ(slider.value(), 0);
}

}  // namespace
