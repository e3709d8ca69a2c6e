/*
 * Passes clicks on the menu's buttons on as events, and shows, hides and captions the screen when
 * told to. Start ties the buttons to the events that MenuController listens to, and OnDestroy ends
 * those ties. A reference that is not set is skipped, so the rest of the screen still works.
 */
#include "meta/menu/MenuView.h"

#include <string>

namespace {

// The lambda keeps a reference to the event, so the event must outlive the returned subscription.
// An unset button yields an empty subscription.
engine::Subscription Forward(const engine::ObjRef<engine::Button>& button, engine::Event<>& action) {
    if (auto* b = button.get()) return b->onClick.Subscribe([&action] { action.Invoke(); });
    return {};
}

void SetActive(const engine::ObjRef<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

}  // namespace

void MenuView::Show() { SetActive(visual, true); }
void MenuView::Close() { SetActive(visual, false); }

void MenuView::SetLevelTxt(int _level) {
    std::string caption = "Level " + std::to_string(_level);
    if (auto* t = currentLevelText.get()) t->text = caption;
    if (auto* t = outlineCurrentLevelText.get()) t->text = caption;
}

void MenuView::ShowBaseShopWindow() {
    if (auto* b = baseShopBtn.get()) b->gameObject().SetActive(true);
}

void MenuView::HideBaseShopWindow() {
    if (auto* b = baseShopBtn.get()) b->gameObject().SetActive(false);
}

void MenuView::Start() {
    play_ = Forward(playBtn, PlayBtnClickedAction);
    skin_ = Forward(skinBtn, SkinBtnClickedAction);
    baseShop_ = Forward(baseShopBtn, BaseBtnClickedAction);
    settings_ = Forward(settingsBtn, SettingsBtnClickedAction);
    levels_ = Forward(levelsBtn, LevelBtnClickAction);
}

void MenuView::OnDestroy() {
    play_.Reset();
    skin_.Reset();
    baseShop_.Reset();
    settings_.Reset();
    levels_.Reset();
}
