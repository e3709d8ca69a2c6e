// A list made at run time in a scroll view: the grid and the size fitter lay it out, the mask
// clips it for the eye and the pointer, and drags, glides and the wheel move it within bounds.
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiDrawSource.h"

namespace uitest {
namespace {

// A 600 × 800 view at the screen's centre (x 240..840, y 560..1360) over two columns of 200 ×
// 200 cells, 10 apart, with 20 of padding all round: ten cells make a content 1080 high.
struct ScrollView : UiFixture {
    RenderSystem render{engine};
    UiDrawSource ui;
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<Button*> cells;
    std::vector<int> clicks;

    ScrollView() {
        render.AddSource(&ui);
        view = &Panel("Scroll View", *canvas, {}, {600, 800});
        view->AddComponent<RectMask2D>();
        auto& c = Element("Content", *view, {0, 1}, {1, 1}, {}, {0, 0});
        content = &static_cast<RectTransform&>(c.transform());
        content->SetPivot({0.5f, 1});
        grid = &c.AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 200};
        grid->spacing = {10, 10};
        grid->padding = {20, 20, 20, 20};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        c.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll = &view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        clicks.assign(10, 0);
        for (int i = 0; i < 10; ++i) {
            auto& cell = Panel("Cell " + std::to_string(i), c, {}, {50, 50});
            cells.push_back(&cell.AddComponent<Button>());
            subs.push_back(cells.back()->onClick.Subscribe([this, i] { ++clicks[static_cast<std::size_t>(i)]; }));
        }
        Frame();
    }
    ~ScrollView() override { render.RemoveSource(&ui); }

    float ContentY() const { return content->anchoredPosition().y; }
    // Presses at `from`, moves by `by` in `steps` frames and, unless told otherwise, lets go.
    void Drag(Vector2 from, Vector2 by, int steps, bool release = true) {
        input.state().Press(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.state().Move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        if (release) {
            input.state().Release(from + by);
            Frame();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    const DrawItem* DrawOf(const Component& c) const {
        for (const DrawItem& item : render.drawList().items)
            if (item.sourceId == c.GetInstanceID()) return &item;
        return nullptr;
    }

    std::vector<Subscription> subs;
};

TEST_F(ScrollView, TheGridPlacesTheCellsAndTheFitterSizesTheContentToHoldThem) {
    EXPECT_FLOAT_EQ(content->size().y, 20 + 5 * 200 + 4 * 10 + 20);
    struct Case {
        int cell;
        Rect screen;
    };
    // The content's top is the view's top, 1360; cells hang from its top-left corner at x 240.
    for (const Case& c : {Case{0, {260, 1140, 200, 200}}, Case{1, {470, 1140, 200, 200}}, Case{2, {260, 930, 200, 200}},
                          Case{9, {470, 300, 200, 200}}}) {
        Rect r = static_cast<RectTransform&>(cells[static_cast<std::size_t>(c.cell)]->transform()).ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3f) << c.cell;
        EXPECT_NEAR(r.y, c.screen.y, 1e-3f) << c.cell;
        EXPECT_NEAR(r.width, c.screen.width, 1e-3f) << c.cell;
    }
    // A cell made later joins the grid and grows the content by a row.
    Panel("Cell 10", content->gameObject(), {}, {50, 50});
    Frame();
    EXPECT_FLOAT_EQ(content->size().y, 20 + 6 * 200 + 5 * 10 + 20);
}

TEST_F(ScrollView, TheMaskClipsTheCellsForTheEyeAndForThePointer) {
    // Cell 9 lies below the view (y 300..500; the view starts at 560).
    const DrawItem* hidden = DrawOf(*cells[9]->GetComponent<Image>());
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->clipped);
    EXPECT_EQ(hidden->clip, (Rect{240, 560, 600, 800}));
    // The view's own picture is not clipped by its own mask.
    EXPECT_FALSE(DrawOf(*view->GetComponent<Image>())->clipped);
    for (const RaycastResult& hit : EventSystem::RaycastAll({570, 400})) EXPECT_NE(hit.gameObject.get(), &cells[9]->gameObject());
    Tap({570, 400});
    EXPECT_EQ(clicks[9], 0);
    // A cell inside the view still takes its tap.
    Tap({360, 1240});
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(ScrollView, ADragStartedOnAButtonScrollsTheListAndPressesNothing) {
    scroll->inertia = false;
    Drag({360, 1240}, {0, 200}, 10);
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    EXPECT_EQ(clicks[0], 0);
    EXPECT_FALSE(cells[0]->isPressed());
    // A press and release without moving is still a click (cell 4 has risen to y 920..1120).
    Tap({360, 1040});
    EXPECT_EQ(clicks[4], 1);
}

TEST_F(ScrollView, AReleasedDragGlidesOnSlowsDownAndStops) {
    Drag({360, 1000}, {0, 120}, 4);
    float released = ContentY();
    ASSERT_GT(scroll->velocity().y, 0);
    Frames(10);
    float later = ContentY();
    EXPECT_GT(later, released);
    // Slowing down: the next ten frames cover less than these ten.
    Frames(10);
    EXPECT_LT(ContentY() - later, later - released);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), Vector2{});
    float stopped = ContentY();
    Frame();
    EXPECT_EQ(ContentY(), stopped);
    // Without inertia a release stops at once.
    scroll->inertia = false;
    Drag({360, 1000}, {0, -60}, 4);
    float at = ContentY();
    Frames(5);
    EXPECT_EQ(ContentY(), at);
}

// The content is 1080 high in an 800 view: 280 of it hidden.
TEST_F(ScrollView, TheNormalizedPositionSaysAndSetsWhereTheViewStands) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 280, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 140, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    // A glide ends where the position is set.
    Drag({360, 1000}, {0, 60}, 2);
    scroll->SetVerticalNormalizedPosition(1);
    Frames(5);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(ScrollView, TheGridPlacesItsBlockOfCellsByItsAlignment) {
    // Three columns of 150 would leave 600 - 40 - (3 * 150 + 2 * 10) = 90 spare across.
    grid->cellSize = {150, 150};
    grid->constraintCount = 3;
    struct Case {
        TextAnchor alignment;
        float firstX;  // cell 0's left edge on the screen
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 260}, Case{TextAnchor::UpperCenter, 305}, Case{TextAnchor::UpperRight, 350}}) {
        grid->childAlignment = c.alignment;
        Frame();
        EXPECT_NEAR(static_cast<RectTransform&>(cells[0]->transform()).ScreenRect().x, c.firstX, 1e-3f)
            << static_cast<int>(c.alignment);
    }
}

// The content is 1080 high in an 800 view: it may rise by 280 at most.
struct BoundsCase {
    const char* name;
    ScrollMovementType movement;
    float dragBy;
    float farthestDuring;  // bound of the content's y while the finger is down (0: no bound)
    float after;           // where it settles
};

class ScrollBounds : public ScrollView, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ScrollBounds, TheContentIsHeldInsideTheViewport) {
    const BoundsCase& c = GetParam();
    scroll->movementType = c.movement;
    scroll->inertia = false;
    Drag({360, 900}, {0, c.dragBy}, 10, false);
    float during = ContentY();
    if (c.farthestDuring != 0) {
        EXPECT_LE(std::fabs(during), c.farthestDuring + 1e-3f) << during;
    }
    input.state().Release({360, 900 + c.dragBy});
    Frames(120);
    EXPECT_NEAR(ContentY(), c.after, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Movement, ScrollBounds,
    ::testing::Values(BoundsCase{"ClampedPastTheEnd", ScrollMovementType::Clamped, 500, 280, 280},
                      BoundsCase{"ClampedPastTheTop", ScrollMovementType::Clamped, -300, 0.001f, 0},
                      // Pulled past the end it follows the finger less and less, and springs back.
                      BoundsCase{"ElasticPastTheEnd", ScrollMovementType::Elastic, 500, 480, 280},
                      BoundsCase{"ElasticPastTheTop", ScrollMovementType::Elastic, -300, 290, 0},
                      BoundsCase{"ElasticInside", ScrollMovementType::Elastic, 100, 100, 100},
                      BoundsCase{"UnrestrictedStaysWhereLeft", ScrollMovementType::Unrestricted, 500, 500, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollView, TheWheelScrollsBySensitivityAndStopsAtTheEnd) {
    scroll->scrollSensitivity = 100;
    auto wheel = [&](float steps) {
        input.state().Move({360, 1000});
        input.state().Scroll(steps);
        Frame();
    };
    // Turned towards the player: the list shows what lies further down.
    wheel(-1);
    EXPECT_NEAR(ContentY(), 100, 1e-3f);
    wheel(-2);
    EXPECT_NEAR(ContentY(), 280, 1e-3f);
    wheel(1.5f);
    EXPECT_NEAR(ContentY(), 130, 1e-3f);
    // Outside the view the wheel moves nothing.
    input.state().Move({100, 100});
    input.state().Scroll(-1);
    Frame();
    EXPECT_NEAR(ContentY(), 130, 1e-3f);
}

}  // namespace
}  // namespace uitest
