/*
 * Drives a simulated pointer over the UI frame by frame and checks which object gets the press,
 * the click and the hover. A table of cases builds the same three layers, lets each case rearrange
 * them, then taps the button's centre and compares the hit list, the click count and the presses
 * the backdrop counted. The tests after it follow one pointer through several frames; a change of
 * input takes effect in the next Frame(), so each step runs one before it looks. The last table
 * turns or scales a strip and holds the ray cast against the rectangle's own point test.
 */
#include "UiFixture.h"

#include <functional>

#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace uitest;

namespace {

// Counts what reaches an object.
class Probe : public Component, public IPointerDownHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    int downs = 0, enters = 0, exits = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
};

// A full-screen backdrop, a button in the middle and, painted after it, a window over it.
struct Layout {
    // Plain pointers to objects made on the fixture's canvas; all three are set before a case's
    // arrange function gets the layout.
    GameObject* backdrop;
    GameObject* button;
    GameObject* window;
};

struct TapCase {
    const char* name;
    // Runs after the three objects exist and before the first frame, so the change is in place
    // when the hits are gathered.
    std::function<void(UiFixture&, Layout&)> arrange;
    const char* topHit;  // name of the topmost raycast hit
    bool clicks;
    // Separate from `clicks` because both can be false: a window in front, or a button that is not
    // interactable, takes the press and passes it to nobody behind.
    bool backdropPressed;
};

class TapThroughUi : public UiFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapThroughUi, PressGoesToTheTopmostRaycastTarget) {
    const auto& c = GetParam();
    Layout ui;
    // Anchors from corner to corner with no size of its own stretch the backdrop over the whole
    // canvas, so a tap that gets past the other two lands here.
    ui.backdrop = &Element("Backdrop", *canvas, {0, 0}, {1, 1}, {}, {});
    ui.backdrop->AddComponent<Image>();
    auto& backdropProbe = ui.backdrop->AddComponent<Probe>();
    ui.button = &Panel("Button", *canvas, {0, 0}, {300, 120});
    int clicks = 0;
    auto sub = ui.button->AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    // Made last, so it is painted over the button; 800 × 600 around the same centre covers the
    // button's 300 × 120 completely.
    ui.window = &Panel("Window", *canvas, {0, 0}, {800, 600});
    c.arrange(*this, ui);

    Vector2 at = Centre(*ui.button);
    Frame();
    // The hits come topmost first, so the front one is the object the press should go to.
    auto hits = EventSystem::RaycastAll(at);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), c.topHit);
    Tap(at);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(backdropProbe.downs, c.backdropPressed ? 1 : 0);
    // The list kept from the tap has to name the same topmost object as the direct query above, so
    // both ways of asking are held to one answer.
    ASSERT_FALSE(events.lastPressHits().empty());
    EXPECT_EQ(events.lastPressHits().front().gameObject->name(), c.topHit);
}

Button& ButtonOf(Layout& ui) { return *ui.button->GetComponent<Button>(); }

INSTANTIATE_TEST_SUITE_P(
    Ui, TapThroughUi,
    ::testing::Values(
        TapCase{"WindowInFrontTakesTheTap", [](UiFixture&, Layout&) {}, "Window", false, false},
        TapCase{"InactiveWindowLetsItThrough", [](UiFixture&, Layout& ui) { ui.window->SetActive(false); }, "Button",
                true, false},
        TapCase{"WindowThatIsNoRaycastTarget",
                [](UiFixture&, Layout& ui) { ui.window->GetComponent<Image>()->raycastTarget = false; }, "Button", true,
                false},
        TapCase{"DisabledWindowImage",
                [](UiFixture&, Layout& ui) { ui.window->GetComponent<Image>()->SetEnabled(false); }, "Button", true,
                false},
        TapCase{"GroupThatDoesNotBlock",
                [](UiFixture&, Layout& ui) { ui.window->AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Button",
                true, false},
        TapCase{"NonInteractableButtonTakesThePressButDoesNotClick",
                [](UiFixture&, Layout& ui) {
                    ui.window->SetActive(false);
                    // The button stays the topmost hit and still uses up the press: no click is
                    // counted, and the backdrop must not see it either.
                    ButtonOf(ui).interactable = false;
                },
                "Button", false, false},
        TapCase{"GroupThatIsNotInteractable",
                [](UiFixture&, Layout& ui) {
                    ui.window->SetActive(false);
                    // The group sits on the button's own object, and its setting overrules a
                    // button that is itself still interactable.
                    ui.button->AddComponent<CanvasGroup>().interactable = false;
                },
                "Button", false, false},
        TapCase{"LabelHitOnTheButtonStillClicksIt",
                [](UiFixture& f, Layout& ui) {
                    // The press finds its handler up the hierarchy, from the label to the button.
                    ui.window->SetActive(false);
                    auto& label = f.Element("Label", *ui.button, {0, 0}, {1, 1}, {}, {}).AddComponent<Text>();
                    label.text = "Play";
                    // Has to be switched on, since a text is no raycast target by default, as the
                    // next case shows. Without it the topmost hit would be the button and the
                    // climb from label to button would go untested.
                    label.raycastTarget = true;
                },
                "Label", true, false},
        TapCase{"TextOverTheButtonIsNoRaycastTargetByDefault",
                [](UiFixture& f, Layout& ui) {
                    ui.window->SetActive(false);
                    // Centred, 800 × 600 and made after the button, so it covers the tapped point;
                    // the button is still the first hit.
                    f.Element("Caption", *f.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 600}).AddComponent<Text>().text =
                        "Hi";
                },
                "Button", true, false},
        TapCase{"HigherCanvasOrderWinsThoughPaintedEarlier",
                [](UiFixture& f, Layout& ui) {
                    // The window's canvas comes first in the hierarchy but sorts above the
                    // button's.
                    f.canvas->GetComponent<Canvas>()->sortingOrder = 5;
                    // Order 0 against the 5 of the window's canvas: the button's canvas is made
                    // later, but the sorting order is compared before the place in the hierarchy.
                    auto& late = f.MakeCanvas("Late", 0);
                    ui.button->SetParent(&late, false);
                },
                "Window", false, false},
        TapCase{"LowerCanvasOrderLosesThoughPaintedLater",
                [](UiFixture& f, Layout& ui) {
                    // Order -1 puts the window beneath the canvas that keeps the button, although
                    // this canvas is made last.
                    auto& low = f.MakeCanvas("Underlay", -1);
                    ui.window->SetParent(&low, false);
                },
                "Button", true, false},
        TapCase{"SmallButtonMissedReachesTheBackdrop",
                [](UiFixture&, Layout& ui) {
                    // With window and button both inactive, the tap at the button's centre finds
                    // only the backdrop, whose probe counts one press.
                    ui.window->SetActive(false);
                    ui.button->SetActive(false);
                },
                "Backdrop", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ClickNeedsTheReleaseOverThePressedButton) {
    auto& ok = Panel("Ok", *canvas, {0, 0}, {300, 120});
    int clicks = 0;
    auto sub = ok.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    Vector2 at = Centre(ok);
    input.state().Press(at);
    Frame();
    EXPECT_TRUE(ok.GetComponent<Button>()->isPressed());
    // The button covers x 390..690 and y 900..1020, so (10, 10) is well outside it. The pointer is
    // still held down here; only the release that follows decides that there is no click.
    input.state().Move({10, 10});
    Frame();
    input.state().Release({10, 10});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ok.GetComponent<Button>()->isPressed());
    // A full tap afterwards shows that the abandoned press left nothing behind that would stop or
    // double the next click.
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.lastPressHandler(), &ok);
}

TEST_F(UiFixture, HoverSendsEnterAndExitUpTheHierarchyOnce) {
    auto& window = Panel("Window", *canvas, {0, 0}, {800, 600});
    auto& windowProbe = window.AddComponent<Probe>();
    auto& icon = Panel("Icon", window, {0, 0}, {100, 100});
    auto& iconProbe = icon.AddComponent<Probe>();
    input.state().Move(Centre(icon));
    Frame();
    // A second frame with the pointer at rest; enter is sent on a change only, so the counts below
    // must still be 1.
    Frame();
    EXPECT_EQ(iconProbe.enters, 1);
    EXPECT_EQ(windowProbe.enters, 1);
    // From the icon to the rest of the window: only the icon is left.
    input.state().Move(Centre(icon) + Vector2{300, 0});
    // The icon reaches 50 from its centre and the window 400, so 300 to the right has left the
    // icon but not the window. The window must get neither an exit nor a second enter.
    Frame();
    EXPECT_EQ(iconProbe.exits, 1);
    EXPECT_EQ(windowProbe.exits, 0);
    EXPECT_EQ(windowProbe.enters, 1);
    input.state().Move({5, 5});
    Frame();
    EXPECT_EQ(windowProbe.exits, 1);
}

TEST_F(UiFixture, PointerOverUiIsKnownBeforeUpdate) {
    // A blocking mask over the level makes the scene's touch components ignore the press.
    struct Watcher : Component {
        bool sawOver = false, sawDown = false;
        void Update() override {
            if (Input::GetMouseButtonDown(0)) {
                sawDown = true;
                // Read inside Update, in the very frame the button goes down, so the event system
                // must have worked out what lies under the pointer before components update. Both
                // ways of asking have to say yes.
                sawOver = EventSystem::current()->IsPointerOverGameObject() && Input::pointerOverUi();
            }
        }
    };
    auto& watcher = engine.world().CreateGameObject("Watcher").AddComponent<Watcher>();
    auto& mask = Panel("ControlBlockMask", *canvas, {0, 0}, {1080, 1920});
    Frame();
    input.state().Press({540, 960});
    Frame();
    EXPECT_TRUE(watcher.sawDown);
    EXPECT_TRUE(watcher.sawOver);
    input.state().Release({540, 960});
    Frame();
    mask.SetActive(false);
    // The pointer has not moved since the release; the answer changes because the next frame looks
    // again and no longer finds the mask.
    Frame();
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_FALSE(Input::pointerOverUi());
}

TEST_F(UiFixture, HandlerDestroyingItsObjectDuringTheClickIsSafe) {
    auto& ok = Panel("Ok", *canvas, {0, 0}, {300, 120});
    // The button's object is destroyed from within its own click, while the event system is still
    // delivering it.
    auto sub = ok.AddComponent<Button>().onClick.Subscribe([&] { World::Destroy(&ok); });
    Tap(Centre(ok));
    Frame();
    EXPECT_TRUE(EventSystem::RaycastAll({540, 960}).empty());
    // The remembered handler has to read as null once its object is gone, not as a pointer to the
    // destroyed button.
    EXPECT_EQ(events.lastPressHandler(), nullptr);
}

}  // namespace

namespace {

struct TurnCase {
    const char* name;
    // Applied to the strip itself, while `scale` goes to its parent, so the cases also cover what
    // a child inherits.
    Vector3 euler;
    Vector3 scale;
    Vector2 offset;  // from the window's centre, screen pixels
    bool hit;
};

class TurnedWindow : public UiFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedWindow, RayCastFollowsRotationAndScale) {
    // A 400 × 100 strip turned or scaled: the ray cast and the rectangle's own test agree.
    const auto& c = GetParam();
    auto& frame = Panel("Frame", *canvas, {0, 0}, {1000, 1000});
    // The frame lies behind every tested point; as a raycast target it would be hit each time, and
    // the misses could not be told from the hits.
    frame.GetComponent<Image>()->raycastTarget = false;
    auto& strip = Panel("Strip", frame, {0, 0}, {400, 100});
    strip.transform().SetLocalEulerAngles(c.euler);
    frame.transform().SetLocalScale(c.scale);
    Frame();
    Vector2 at = Vector2{540, 960} + c.offset;
    auto hits = EventSystem::RaycastAll(at);
    EXPECT_EQ(!hits.empty(), c.hit);
    EXPECT_EQ(static_cast<RectTransform&>(strip.transform()).ContainsScreenPoint(at), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Ui, TurnedWindow,
                         ::testing::Values(TurnCase{"FlatAlongX", {0, 0, 0}, {1, 1, 1}, {180, 0}, true},
                                           TurnCase{"FlatMissAbove", {0, 0, 0}, {1, 1, 1}, {0, 80}, false},
                                           TurnCase{"QuarterTurnAlongY", {0, 0, 90}, {1, 1, 1}, {0, 180}, true},
                                           TurnCase{"QuarterTurnMissAlongX", {0, 0, 90}, {1, 1, 1}, {180, 0}, false},
                                           TurnCase{"MirroredAboutY", {0, 180, 0}, {1, 1, 1}, {-180, 0}, true},
                                           TurnCase{"ParentScaledUp", {0, 0, 0}, {2, 2, 1}, {380, 0}, true},
                                           TurnCase{"ParentScaledDown", {0, 0, 0}, {0.5f, 0.5f, 1}, {180, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
