// Tells the player that the downloadable levels could not be fetched, or that the level they are
// at is not downloaded yet, with a button to try again at once and one to close the window.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class DownloadFailedWindow : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Text> titleText;
    engine::ObjRef<engine::Text> messageText;
    engine::ObjRef<engine::Button> retryButton;
    engine::ObjRef<engine::Button> closeButton;

    engine::Event<> RetryAction;

    // `reason` is the package's one line.
    void ShowFailed(const std::string& reason);
    // `lastFailure` is the reason of the last failed download, empty when there was none.
    void ShowNotDownloaded(int level, const std::string& lastFailure);
    void Hide();
    bool IsShown() const;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<DownloadFailedWindow>& f) {
        f("visual", &DownloadFailedWindow::visual);
        f("titleText", &DownloadFailedWindow::titleText);
        f("messageText", &DownloadFailedWindow::messageText);
        f("retryButton", &DownloadFailedWindow::retryButton);
        f("closeButton", &DownloadFailedWindow::closeButton);
    }

private:
    void Show(const std::string& title, const std::string& message);
    engine::Subscription retry_, close_;
};
