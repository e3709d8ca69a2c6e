/*
 * Checks how anchors, offsets, pivots and the canvas scale turn into rectangles on the screen.
 * Most tests build elements under the fixture's canvas, run a frame to lay them out and compare
 * the screen rectangle with one worked out by hand. The scaler's formula is also tried alone,
 * without a canvas, and the last test gets its elements from scene text instead of code. At the
 * 1080 × 1920 reference size one canvas unit is one pixel, which is why many expected values mix
 * the two freely.
 */
#include "UiFixture.h"

#include "platform/scene/Prefab.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

using namespace uitest;

namespace {

struct ScaleCase {
    const char* name;
    int width, height;
    // Screen pixels per canvas unit, the smaller of width / 1080 and height / 1920. For 1920 ×
    // 1080 these are 1.78 and 0.5625, so 0.5625 wins and the canvas is 1920 / 0.5625 = 3413.33
    // units wide.
    float scale;
    Vector2 canvasSize;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, KeepsTheWholeReferenceOnScreenAndCornersOnTheirCorners) {
    const auto& c = GetParam();
    Screen::SetSize(c.width, c.height);
    // 100 × 100 reference units pinned 20 units in from the top-right corner.
    auto& corner = Element("Corner", *canvas, {1, 1}, {1, 1}, {-70, -70}, {100, 100});
    Frame();
    auto& cv = *canvas->GetComponent<Canvas>();
    EXPECT_NEAR(cv.scaleFactor(), c.scale, 1e-4f);
    Vector2 size = cv.rectTransform().size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f);
    Rect r = static_cast<RectTransform&>(corner.transform()).ScreenRect();
    // The centre is 70 units in from the corner and half the size is 50, which leaves 20 units of
    // margin. At half size that is 540 - 20 * 0.5 = 530 pixels.
    EXPECT_NEAR(r.xMax(), c.width - 20 * c.scale, 0.05f);
    EXPECT_NEAR(r.yMax(), c.height - 20 * c.scale, 0.05f);
    EXPECT_NEAR(r.width, 100 * c.scale, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ui, CanvasScaling,
                         ::testing::Values(ScaleCase{"Reference", 1080, 1920, 1, {1080, 1920}},
                                           ScaleCase{"HalfSize", 540, 960, 0.5f, {1080, 1920}},
                                           // Taller than 9:16: width matches, extra height is free.
                                           ScaleCase{"TallPhone", 1080, 2400, 1, {1080, 2400}},
                                           // Wider: height matches, extra width is free.
                                           ScaleCase{"WideScreen", 1920, 1080, 0.5625f, {3413.33f, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, MatchModeBlendsWidthAndHeightInLogSpace) {
    // Belongs to no object: ScaleFor works from the sizes passed in and the scaler's own settings.
    // The screen used below is twice the reference width and exactly its height.
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(2160, 1920), 2);
    scaler.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(2160, 1920), 1);
    scaler.matchWidthOrHeight = 0.5f;
    // Halfway between 2 and 1 in log space is the square root of 2, about 1.414; a plain average
    // would give 1.5.
    EXPECT_NEAR(scaler.ScaleFor(2160, 1920), std::sqrt(2.0f), 1e-5f);
    // In this mode the screen size no longer counts and the fixed factor comes back as it is.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(2160, 1920), 3);
}

TEST_F(UiFixture, StretchedAnchorsFollowTheParentAndPivotPlacesTheRect) {
    auto& frame = Element("Frame", *canvas, {0, 0}, {1, 1}, {0, 0}, {-100, -200});  // 50 / 100 inset
    // Tied to the frame's bottom edge from side to side: a width of 0 means exactly the frame's
    // 980, while 40 is the full height because both anchors share one y.
    auto& bar = Element("Bar", frame, {0, 0}, {1, 0}, {0, 10}, {0, 40});
    // With the pivot on the lower edge, the offset of 10 lifts that edge to 100 + 10 = 110. A
    // pivot in the middle would put it at 90.
    static_cast<RectTransform&>(bar.transform()).SetPivot({0.5f, 0});
    Frame();
    Rect f = static_cast<RectTransform&>(frame.transform()).ScreenRect();
    EXPECT_EQ(f, (Rect{50, 100, 980, 1720}));
    Rect b = static_cast<RectTransform&>(bar.transform()).ScreenRect();
    EXPECT_NEAR(b.x, 50, 1e-3f);
    EXPECT_NEAR(b.y, 110, 1e-3f);
    EXPECT_NEAR(b.width, 980, 1e-3f);
    EXPECT_NEAR(b.height, 40, 1e-3f);
}

TEST_F(UiFixture, MovesThroughThePlainTransformBecomeTheAnchoredPosition) {
    // A tween moving localPosition and a later screen change must agree: the element keeps the
    // moved offset from its corner anchor.
    auto& badge = Element("Badge", *canvas, {1, 0}, {1, 0}, {-50, 50}, {100, 100});
    auto& rt = static_cast<RectTransform&>(badge.transform());
    Frame();
    // A shift of -30 in local position must show in the anchored position at once, as -50 - 30 =
    // -80, with no frame in between.
    rt.SetLocalPosition(rt.localPosition() + Vector3{-30, 0, 0});
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{-80, 50}));
    // The scale stays 1 and only the height grows, so the corner moves relative to the canvas
    // centre. The badge must follow the corner: its right edge is 1080 - 80 + 50 = 1050.
    Screen::SetSize(1080, 2400);
    Frame();
    Rect r = rt.ScreenRect();
    EXPECT_NEAR(r.xMax(), 1080 - 30, 1e-3f);
    EXPECT_NEAR(r.yMin(), 0, 1e-3f);
    rt.SetAnchoredPosition({-50, 50});
    // Read without another frame: setting the anchored position has to move the screen rectangle
    // immediately.
    EXPECT_NEAR(rt.ScreenRect().xMax(), 1080, 1e-3f);
}

TEST_F(UiFixture, SceneFilesPlaceRectTransformsAndControls) {
    // The loader looks types up by name in this registry, so the UI types have to be registered
    // before the text is built.
    RegisterUiTypes(engine.registry());
    PrefabLoader loader(engine.registry(), &engine.resources());
    auto roots = loader.BuildText(R"({"objects": [
        {"id": 1, "name": "Window", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [-40, -40]}, "components": [{"type": "Image", "fields": {"color": "#FF000080", "raycastTarget": true}}]},
        {"id": 2, "name": "Ok", "parent": 1, "transform": {"type": "RectTransform", "anchoredPosition": [0, -100],
         "sizeDelta": [300, 120]}, "components": [{"type": "Image", "id": 3},
         {"type": "Button", "fields": {"interactable": false, "targetGraphic": {"ref": 3}}},
         {"type": "Text", "fields": {"text": "OK", "alignment": 4}}]}]})",
                                  "window.json");
    // Only "Window" is a root, since "Ok" names it as parent; the built tree is moved out of the
    // list into the world, under the canvas.
    GameObject& window = engine.world().Attach(std::move(roots.at(0)), scene, canvas);
    Frame();
    GameObject* ok = window.FindChild("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->GetComponent<Button>()->interactable);
    // The reference to id 3 in the text must end up as the Image built on the same object.
    EXPECT_EQ(ok->GetComponent<Button>()->targetGraphic.get(), ok->GetComponent<Image>());
    EXPECT_EQ(ok->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    // The last two hex digits of the colour are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(window.GetComponent<Image>()->color.a, 128.0f / 255, 1e-6f);
    Rect r = static_cast<RectTransform&>(ok->transform()).ScreenRect();
    // The window is inset by 20 on every side, so its centre stays at (540, 960). The button's
    // centre lies 100 below, at (540, 860), and taking off half of 300 × 120 gives the corner
    // (390, 800).
    EXPECT_EQ(r, (Rect{390, 800, 300, 120}));
}

}  // namespace
