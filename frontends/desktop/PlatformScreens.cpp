/*
 * Builds the modal screens drawn over the game and turns pointer and back-button input into their
 * answers. Top picks one screen from the flags and the two attached layers, and Build draws it
 * while recording each live button's rectangle in screen pixels. Press, Release and ButtonCentre
 * work on those rectangles, so they know only what the last Build laid out. Release and Back both
 * end in Act, which sets a flag or tells the attached layer; the next Top then reveals whatever
 * lies beneath.
 */
#include "PlatformScreens.h"

#include <cmath>

#include "platform/sdk/DesktopStoreReview.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace crossroads::desktop {
namespace {

using engine::Color;
using engine::DrawItem;
using engine::Vector2;

// The palette of the game's own panels, so the platform's screens do not look foreign.
constexpr Color kDim{0.04f, 0.05f, 0.12f, 0.78f};
constexpr Color kPanel{0.98f, 0.96f, 0.92f, 1};
constexpr Color kPanelEdge{0.36f, 0.27f, 0.55f, 1};
constexpr Color kInk{0.16f, 0.13f, 0.26f, 1};
constexpr Color kMuted{0.42f, 0.40f, 0.50f, 1};
constexpr Color kGreen{0.30f, 0.73f, 0.36f, 1};
constexpr Color kGreenShade{0.17f, 0.48f, 0.22f, 1};
constexpr Color kGrey{0.62f, 0.62f, 0.70f, 1};
constexpr Color kGreyShade{0.40f, 0.40f, 0.48f, 1};
constexpr Color kRed{0.90f, 0.33f, 0.31f, 1};
constexpr Color kRedShade{0.62f, 0.18f, 0.18f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.20f, 1};
constexpr Color kGoldShade{0.77f, 0.50f, 0.08f, 1};

// Lays out in the 1080 × 1920 canvas (origin bottom-left) and scales to the screen.
class Painter {
public:
    // The two axes scale independently, so a window that is not 9:16 stretches the layout instead
    // of leaving bars. The painter keeps a reference to `items`, which must outlive it.
    Painter(int width, int height, std::vector<DrawItem>& items)
        : sx_(static_cast<float>(width) / 1080.0f), sy_(static_cast<float>(height) / 1920.0f), items_(items) {}

    void Rect(float x, float y, float w, float h, Color color) {
        DrawItem item;
        item.kind = engine::DrawKind::Image;
        item.corners = Corners(x, y, w, h);
        item.color = color;
        items_.push_back(std::move(item));
    }
    // A panel with a darker rim.
    void Panel(float x, float y, float w, float h, Color face, Color edge, float rim = 10) {
        // The edge is a full rectangle grown by `rim` on each side; the face pushed after it
        // covers all but the rim.
        Rect(x - rim, y - rim, w + 2 * rim, h + 2 * rim, edge);
        Rect(x, y, w, h, face);
    }
    void Text(float x, float y, float w, float h, const std::string& text, float size, Color color,
              engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
        DrawItem item;
        item.kind = engine::DrawKind::Text;
        item.corners = Corners(x, y, w, h);
        item.color = color;
        item.text = text;
        // Font size follows the height alone: size 56 on a screen 960 pixels high becomes 28.
        item.fontSize = size * sy_;
        item.alignment = anchor;
        items_.push_back(std::move(item));
    }
    // A sprite stretched over the rectangle.
    void Picture(float x, float y, float w, float h, std::shared_ptr<const engine::Sprite> sprite) {
        DrawItem item;
        item.kind = engine::DrawKind::Image;
        item.corners = Corners(x, y, w, h);
        item.sprite = std::move(sprite);
        items_.push_back(std::move(item));
    }
    // A raised button: a shade below the face that the face sinks into while pressed.
    void Button(float x, float y, float w, float h, const std::string& label, Color face, Color shade, bool down) {
        const float lift = down ? 4 : 16;
        // Raised, the face sits at y and shows 16 units of shade below it; pressed, it drops to y
        // - 12 and leaves 4. The shade itself stays put.
        const float bottom = y - 16 + lift;
        Rect(x, y - 16, w, h, shade);
        Rect(x, bottom, w, h, face);
        Rect(x + 12, bottom + h - 22, w - 24, 8, Color{1, 1, 1, 0.25f});
        Text(x, bottom, w, h, label, 56, Color{1, 1, 1, 1});
    }
    float X(float x) const { return x * sx_; }
    float Y(float y) const { return y * sy_; }

private:
    std::array<Vector2, 4> Corners(float x, float y, float w, float h) const {
        // Bottom-left, bottom-right, top-right, top-left, already scaled to pixels.
        return {Vector2{x * sx_, y * sy_}, Vector2{(x + w) * sx_, y * sy_}, Vector2{(x + w) * sx_, (y + h) * sy_},
                Vector2{x * sx_, (y + h) * sy_}};
    }
    float sx_, sy_;
    std::vector<DrawItem>& items_;
};

}  // namespace

void PlatformScreens::Attach(sdk::SimulatedAdNetwork* ads, sdk::DesktopStoreReview* review) {
    ads_ = ads;
    review_ = review;
    // A press begun on the previous game's screen must not complete on a button of the new one.
    pressed_.clear();
}

void PlatformScreens::ShowCannotSave(std::string folder, std::string reason) {
    cannotSaveFolder_ = std::move(folder);
    cannotSaveReason_ = std::move(reason);
    cannotSave_ = true;
    // Clearing the dismissal brings the message up again on a repeated call, even after the player
    // closed an earlier one.
    cannotSaveDismissed_ = false;
}

// The first match wins, so a quit question asked during an ad covers the ad, and answering "Stay"
// uncovers it again. An empty `dataInUse_` means there is no such message, and either layer may be
// null.
PlatformScreen PlatformScreens::Top() const {
    if (cannotSave_ && !cannotSaveDismissed_) return PlatformScreen::CannotSave;
    if (!dataInUse_.empty() && !dataInUseDismissed_) return PlatformScreen::DataInUse;
    if (quitAsked_ && !quitConfirmed_) return PlatformScreen::Quit;
    if (ads_ && ads_->card().visible) return PlatformScreen::Ad;
    if (review_ && review_->promptOpen()) return PlatformScreen::Review;
    return PlatformScreen::None;
}

std::vector<DrawItem> PlatformScreens::Build(int width, int height) {
    std::vector<DrawItem> items;
    // Cleared before the early return too, so that no button of a closed screen can still be found
    // once Build has run.
    buttons_.clear();
    PlatformScreen top = Top();
    if (top == PlatformScreen::None) return items;
    Painter p(width, height, items);
    // Draws a button and registers it for presses under `id`; buttons drawn straight through the
    // painter are only pictures.
    auto button = [&](const std::string& id, float x, float y, float w, float h, const std::string& label, Color face,
                      Color shade) {
        p.Button(x, y, w, h, label, face, shade, pressed_ == id);
        // The hit area spans the shade and the raised face, so it does not move when the face
        // sinks. At 540 × 960, "quit.no" covers x 85 to 255 and y 382 to 455.
        buttons_.push_back({id, p.X(x), p.Y(y - 16), p.X(x + w), p.Y(y + h)});
    };

    if (top == PlatformScreen::Ad) {
        const sdk::AdCard& card = ads_->card();
        bool rewarded = card.kind == sdk::AdKind::Rewarded;
        p.Rect(0, 0, 1080, 1920, Color{0.05f, 0.05f, 0.09f, 1});
        // The top row as players know it: the badge, the time left, the close button.
        p.Panel(60, 1775, 120, 80, kGold, kGoldShade, 6);
        p.Text(60, 1775, 120, 80, "Ad", 50, kInk);
        // Rounds up, so 4.2 s left reads 5 and 0 shows only at the end. The small subtraction
        // keeps float noise from adding a second: 5.00005 still reads 5.
        int seconds = static_cast<int>(std::ceil(std::max(0.0f, card.remaining) - 1e-4f));
        std::string countdown = rewarded ? "Reward in " + std::to_string(seconds) + " s"
                                         : "Ad ends in " + std::to_string(seconds) + " s";
        p.Text(220, 1765, 520, 100, countdown, 50, Color{1, 1, 1, 1}, engine::TextAnchor::MiddleLeft);
        button("ad.close", 860, 1770, 160, 110, "\u2715", kGreyShade, Color{0.2f, 0.2f, 0.25f, 1});
        // The card: the advertiser's picture, its headline and its call to action.
        p.Panel(90, 390, 900, 1290, kPanel, Color{1, 1, 1, 1}, 14);
        if (adPicture_) p.Picture(110, 940, 860, 700, adPicture_);
        else p.Rect(110, 940, 860, 700, Color{0.85f, 0.35f, 0.60f, 1});
        p.Text(110, 810, 860, 110, "Fizzberry Soda", 84, kInk);
        p.Text(110, 730, 860, 70, "Real berries. Big bubbles. Zero sugar.", 42, kMuted);
        // Painted but not registered: a press here is taken by the screen and does nothing.
        p.Button(240, 500, 600, 140, "Get it now", kGreen, kGreenShade, false);
        p.Text(110, 410, 860, 60, "Sponsored", 34, kMuted);
        // The time left, as a bar that empties under the card.
        float share = card.length > 0 ? std::clamp(card.remaining / card.length, 0.0f, 1.0f) : 0.0f;
        // The faint track at full width, with the bar over it. With 7.5 of 30 seconds left the
        // share is 0.25 and the bar 200 of 800 units wide; a card of length 0 gets an empty bar.
        p.Rect(140, 270, 800, 24, Color{1, 1, 1, 0.15f});
        p.Rect(140, 270, 800 * share, 24, rewarded ? kGold : kGreen);
        if (rewarded) p.Text(90, 160, 900, 80, "Closing before the end gives no reward", 40, kGrey);
        if (debugText_)
            p.Text(40, 30, 1000, 70, card.placement.empty() ? std::string("placement: none") : "placement: " + card.placement,
                   36, kGrey, engine::TextAnchor::MiddleLeft);
    } else if (top == PlatformScreen::Review) {
        // Translucent, so the game stays visible behind the prompt; the two data messages use an
        // opaque backdrop instead.
        p.Rect(0, 0, 1080, 1920, kDim);
        p.Panel(120, 640, 840, 640, kPanel, kPanelEdge);
        p.Text(120, 1130, 840, 120, "Enjoying Crossroads?", 68, kInk);
        p.Text(160, 1020, 760, 100, "Tap Rate to leave a review in the store.", 40, kMuted);
        // Five boxes of 130 units from x = 215 to 865, which centres the row on the canvas. The
        // stars are plain text and cannot be pressed.
        for (int i = 0; i < 5; ++i) p.Text(215.0f + static_cast<float>(i) * 130.0f, 880, 130, 130, "\u2605", 110, kGold);
        button("review.later", 170, 700, 340, 130, "Not now", kGrey, kGreyShade);
        button("review.rate", 570, 700, 340, 130, "Rate", kGreen, kGreenShade);
    } else if (top == PlatformScreen::Quit) {
        p.Rect(0, 0, 1080, 1920, kDim);
        p.Panel(120, 720, 840, 480, kPanel, kPanelEdge);
        p.Text(120, 1040, 840, 120, "Quit the game?", 72, kInk);
        p.Text(120, 950, 840, 80, "Your progress is saved.", 40, kMuted);
        button("quit.no", 170, 780, 340, 130, "Stay", kGreen, kGreenShade);
        button("quit.yes", 570, 780, 340, 130, "Quit", kRed, kRedShade);
    } else if (top == PlatformScreen::DataInUse) {
        p.Rect(0, 0, 1080, 1920, Color{0.16f, 0.13f, 0.26f, 1});
        p.Panel(90, 600, 900, 760, kPanel, kPanelEdge);
        p.Text(90, 1180, 900, 130, "Crossroads is already running", 60, kInk);
        p.Text(150, 860, 780, 300, dataInUse_, 40, kMuted);
        button("data.ok", 340, 680, 400, 130, "Close", kRed, kRedShade);
    } else if (top == PlatformScreen::CannotSave) {
        p.Rect(0, 0, 1080, 1920, Color{0.16f, 0.13f, 0.26f, 1});
        p.Panel(90, 520, 900, 920, kPanel, kPanelEdge);
        p.Text(90, 1270, 900, 130, "The game cannot save", 60, kInk);
        p.Text(150, 1170, 780, 90, "Your progress would be lost. The folder:", 40, kMuted);
        p.Text(150, 1040, 780, 130, cannotSaveFolder_, 40, kInk);
        p.Text(150, 780, 780, 250, cannotSaveReason_, 40, kMuted);
        button("save.ok", 340, 600, 400, 130, "Close", kRed, kRedShade);
    }
    return items;
}

// Edges count as inside. The result points into `buttons_` and is valid only until the next Build.
const PlatformScreens::Button* PlatformScreens::Hit(Vector2 point) const {
    for (const auto& b : buttons_)
        if (point.x >= b.x0 && point.x <= b.x1 && point.y >= b.y0 && point.y <= b.y1) return &b;
    return nullptr;
}

bool PlatformScreens::Press(Vector2 point) {
    if (!Blocking()) return false;
    const Button* b = Hit(point);
    // A press beside every button is still taken, but leaves nothing for Release to act on.
    pressed_ = b ? b->id : std::string();
    return true;
}

bool PlatformScreens::Release(Vector2 point) {
    if (!Blocking()) {
        // A press that began on a screen which closed meanwhile ends here, unseen by the game.
        bool ours = !pressed_.empty();
        // `ours` has to be read before this clears the id it depends on.
        pressed_.clear();
        return ours;
    }
    const Button* b = Hit(point);
    // Taken out before acting, so the button is drawn raised again whatever the outcome. The
    // explicit clear is needed because a moved-from string has no guaranteed content.
    std::string id = std::move(pressed_);
    pressed_.clear();
    // Pressing "quit.yes", sliding to "quit.no" and letting go does nothing, as the ids differ. An
    // empty id matches no button.
    if (b && b->id == id) Act(id);
    return true;
}

// Answers with the button that declines or closes, so Back on the quit question means "Stay". It
// goes straight to Act and therefore works before any Build.
bool PlatformScreens::Back() {
    switch (Top()) {
        case PlatformScreen::None: return false;
        case PlatformScreen::DataInUse: Act("data.ok"); return true;
        case PlatformScreen::CannotSave: Act("save.ok"); return true;
        case PlatformScreen::Quit: Act("quit.no"); return true;
        case PlatformScreen::Ad: Act("ad.close"); return true;
        case PlatformScreen::Review: Act("review.later"); return true;
    }
    return false;
}

// The ids must match those given in Build and Back; an unknown one is ignored. The layers are
// checked again because Attach may have set them to null.
void PlatformScreens::Act(const std::string& id) {
    if (id == "ad.close" && ads_) ads_->PressClose();
    if ((id == "review.rate" || id == "review.later") && review_) review_->Close();
    if (id == "quit.yes") quitConfirmed_ = true;
    // Withdrawing the question lets AskToQuit raise it anew. "quit.yes" leaves it standing, and
    // Top hides the screen through `quitConfirmed_`.
    if (id == "quit.no") quitAsked_ = false;
    if (id == "data.ok") dataInUseDismissed_ = true;
    if (id == "save.ok") cannotSaveDismissed_ = true;
}

// The centre of the hit area, shade included: "quit.no" on a 1080 × 1920 screen gives (340, 837).
// Empty when the last Build did not lay out that button.
std::optional<Vector2> PlatformScreens::ButtonCentre(const std::string& id) const {
    for (const auto& b : buttons_)
        if (b.id == id) return Vector2{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    return std::nullopt;
}

}  // namespace crossroads::desktop
