/*
 * Turns the loader's update info into an opened window and either button's click into a hidden
 * one. The window and loader are separate scene references, and nothing is shown unless both are
 * present.
 */
#include "levels/UpdateInfoShower.h"

#include "platform/core/GameObject.h"

void UpdateInfoShower::Start() {
    if (auto* loader = patcherLoader.get())
        info_ = loader->OnUpdateInfo.Subscribe([this](const engine::content::UpdateInfo& info) { OnUpdateInfo(info); });
    if (auto* window = updateInfoWindow.get()) {
        ok_ = window->onOkClick.Subscribe([this] { Close(); });
        cancel_ = window->onCancelClick.Subscribe([this] { Close(); });
    }
}

void UpdateInfoShower::OnDestroy() {
    info_.Reset();
    ok_.Reset();
    cancel_.Reset();
}

void UpdateInfoShower::OnUpdateInfo(const engine::content::UpdateInfo& info) {
    auto* window = updateInfoWindow.get();
    auto* loader = patcherLoader.get();
    // A first download is no update: that player simply gets the levels.
    if (!window || !loader || info.status != engine::content::UpdateStatus::Update ||
        loader->InstalledVersion() == engine::content::PackageLoader::kEmptyVersion || info.version == shownVersion_)
        return;
    // Recorded only once the window is sure to open, so a rejected offer does not count as shown.
    // After "1.2" was shown, "1.2" is skipped and "1.3" opens the window.
    shownVersion_ = info.version;
    window->SetPatchSize(info.patchSize);
    window->SetReleaseNotes(info.releaseNotes);
    window->gameObject().SetActive(true);
}

void UpdateInfoShower::Close() {
    // Only hides the window; the subscriptions stay, ready for a later version.
    if (auto* window = updateInfoWindow.get()) window->gameObject().SetActive(false);
}
