// The screens the platform shows over the game: the simulated network's full-screen ad, the
// store-review prompt, the question before quitting and the "data in use" and "cannot save"
// messages. They are
// built as draw items in screen pixels and take every press while one is up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace sdk {
class SimulatedAdNetwork;
class DesktopStoreReview;
}  // namespace sdk

namespace crossroads::desktop {

enum class PlatformScreen { None, Ad, Review, Quit, DataInUse, CannotSave };

class PlatformScreens {
public:
    // The layers of the running game; nullptr while none runs.
    void Attach(sdk::SimulatedAdNetwork* ads, sdk::DesktopStoreReview* review);

    // The picture on the ad card (nullptr: a flat colour in its place).
    void SetAdPicture(std::shared_ptr<const engine::Sprite> picture) { adPicture_ = std::move(picture); }
    // Debug builds show what the player should not see: the ad card's placement.
    void SetDebugText(bool shown) { debugText_ = shown; }

    void AskToQuit() { quitAsked_ = true; }
    bool quitConfirmed() const { return quitConfirmed_; }
    void ShowDataInUse(std::string message) { dataInUse_ = std::move(message); }
    bool dataInUseDismissed() const { return dataInUseDismissed_; }
    // The player data cannot be kept: where and why.
    void ShowCannotSave(std::string folder, std::string reason);
    bool cannotSaveDismissed() const { return cannotSaveDismissed_; }

    // The screen on top now, in the order they cover each other.
    PlatformScreen Top() const;
    bool Blocking() const { return Top() != PlatformScreen::None; }

    // Items for a screen of `width` × `height` pixels; also lays out the buttons presses hit.
    std::vector<engine::DrawItem> Build(int width, int height);

    // The pointer, in screen pixels. True when a screen took it (the game must not see it). A
    // button acts on release over the button the press began on, as a phone's buttons do.
    bool Press(engine::Vector2 point);
    bool Release(engine::Vector2 point);
    // The back button: closes the screen on top. False when no screen is up.
    bool Back();

    // The button of a screen at `id` ("ad.close", "review.rate", "review.later", "quit.yes",
    // "quit.no", "data.ok", "save.ok"), centred in screen pixels, once Build has laid it out.
    std::optional<engine::Vector2> ButtonCentre(const std::string& id) const;

private:
    struct Button {
        std::string id;
        float x0, y0, x1, y1;  // screen pixels
    };
    const Button* Hit(engine::Vector2 p) const;
    void Act(const std::string& id);

    sdk::SimulatedAdNetwork* ads_ = nullptr;
    sdk::DesktopStoreReview* review_ = nullptr;
    bool quitAsked_ = false, quitConfirmed_ = false;
    std::string dataInUse_;
    bool dataInUseDismissed_ = false;
    std::string cannotSaveFolder_, cannotSaveReason_;
    bool cannotSave_ = false, cannotSaveDismissed_ = false;
    std::vector<Button> buttons_;
    std::string pressed_;
    std::shared_ptr<const engine::Sprite> adPicture_;
    bool debugText_ = false;
};

}  // namespace crossroads::desktop
