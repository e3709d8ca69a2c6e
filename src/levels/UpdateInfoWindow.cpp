/*
 * Writes the update's details into the window's texts and turns button clicks into the window's
 * own events. Awake makes the button connections and OnDestroy drops them; a reference left empty
 * is simply skipped.
 */
#include "levels/UpdateInfoWindow.h"

#include "platform/content/ContentPackage.h"

void UpdateInfoWindow::SetPatchSize(std::uint64_t patchSize) {
    if (auto* t = patchSizeText.get()) t->text = engine::content::PackageLoader::HumanReadableSize(patchSize);
}

void UpdateInfoWindow::SetReleaseNotes(const std::string& releaseNotes) {
    if (auto* t = releaseNotesText.get()) t->text = releaseNotes;
}

void UpdateInfoWindow::Awake() {
    if (auto* b = okButton.get()) ok_ = b->onClick.Subscribe([this] { OnOKClick(); });
    if (auto* b = cancelButton.get()) cancel_ = b->onClick.Subscribe([this] { OnCancelClick(); });
}

void UpdateInfoWindow::OnDestroy() {
    ok_.Reset();
    cancel_.Reset();
}
