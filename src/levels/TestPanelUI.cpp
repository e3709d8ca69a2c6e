/*
 * Lets a tester steer the level controller through two buttons and a typed number. The forward
 * jumps set the level value, pass it on through SetCurrentLevel and then request the load, while
 * going back is left wholly to the controller.
 */
#include "levels/TestPanelUI.h"

#include <charconv>

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"

void TestPanelUI::InjectFields(di::Injector& in) { in(gameLevelController); }

void TestPanelUI::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* controller = gameLevelController.get())
        loadFinished_ = controller->OnLoadFinished().Subscribe([this] {
            // Shows the number of the loaded prefab, which is read separately from CurrentLevel().
            if (auto* text = levelTxt.get())
                if (auto* c = gameLevelController.get()) text->text = std::to_string(c->prefabLevelNumber);
        });
    if (auto* b = loadNextLevel.get()) next_ = b->onClick.Subscribe([this] { LoadNextLevelBtnClicked(); });
    if (auto* b = loadPrevLevel.get()) prev_ = b->onClick.Subscribe([this] { LoadPrevLevelBtnClicked(); });
}

void TestPanelUI::OnDestroy() {
    loadFinished_.Reset();
    next_.Reset();
    prev_.Reset();
}

std::optional<int> TestPanelUI::ParseLevel(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12" gives 12 and "-3" gives -3, while "12a", " 12",
    // "+12" and a value too large for int give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void TestPanelUI::ChangeTestPanelView() {
    // The toggle follows the flag and not the object's real state, so the scene's initial value of
    // open has to match it.
    gameObject().SetActive(!open);
    open = !open;
}

void TestPanelUI::GoToLevel() {
    GameLevelController* c = gameLevelController.get();
    engine::Text* input = levelIf.get();
    if (!c || !input) return;
    std::optional<int> level = ParseLevel(input->text);
    if (!level) return;
    c->SetCurrentLevelValue(*level);
    // Reads the level back from the controller, so its stored value is used and not the typed one.
    c->SetCurrentLevel(c->CurrentLevel());
    // One below, so that the load's count brings the shown number to the typed level.
    c->SetFakeLevel(c->CurrentLevel() - 1);
    c->LoadNextLevel(true);
}

void TestPanelUI::LoadNextLevelBtnClicked() {
    GameLevelController* c = gameLevelController.get();
    if (!c) return;
    c->SetCurrentLevelValue(c->CurrentLevel() + 1);
    c->SetCurrentLevel(c->CurrentLevel());
    c->LoadNextLevel(true);
}

void TestPanelUI::LoadPrevLevelBtnClicked() {
    if (auto* c = gameLevelController.get()) c->LoadPrevLevel(true);
}
