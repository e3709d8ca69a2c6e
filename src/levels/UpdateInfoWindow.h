// Shows the size and release notes of a content update, with OK and Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UpdateInfoWindow : public engine::Behaviour {
public:
    // The window does not close itself on either click. A subscriber has to do that, as
    // UpdateInfoShower does for both events.
    engine::Event<> onOkClick;
    engine::Event<> onCancelClick;
    // Each of these four references may be empty: the setters then write nothing, and Awake leaves
    // that button unconnected.
    engine::ObjRef<engine::Text> patchSizeText;
    engine::ObjRef<engine::Text> releaseNotesText;
    engine::ObjRef<engine::Button> okButton;
    engine::ObjRef<engine::Button> cancelButton;

    // Takes the plain number; the loader's HumanReadableSize makes the shown text.
    void SetPatchSize(std::uint64_t patchSize);
    void SetReleaseNotes(const std::string& releaseNotes);
    void OnOKClick() { onOkClick.Invoke(); }
    void OnCancelClick() { onCancelClick.Invoke(); }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<UpdateInfoWindow>& f) {
        f("patchSizeText", &UpdateInfoWindow::patchSizeText);
        f("releaseNotesText", &UpdateInfoWindow::releaseNotesText);
        f("okButton", &UpdateInfoWindow::okButton);
        f("cancelButton", &UpdateInfoWindow::cancelButton);
    }

private:
    // Connections to the two buttons, whose handlers capture this window and so must not outlive
    // it.
    engine::Subscription ok_, cancel_;
};
