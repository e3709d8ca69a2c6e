/*
 * Builds the two kinds of message and shows them in one shared window, so a later message replaces
 * an earlier one. The Retry button only raises RetryAction; the download itself is left to whoever
 * subscribes.
 */
#include "levels/DownloadFailedWindow.h"

void DownloadFailedWindow::ShowFailed(const std::string& reason) {
    Show("Download failed", "The new levels could not be downloaded: " + reason +
                                "\nThe game tries again by itself; Retry tries now.");
}

void DownloadFailedWindow::ShowNotDownloaded(int level, const std::string& lastFailure) {
    // An empty reason means no failure is known, so the text promises a download instead of
    // quoting an error.
    std::string message = lastFailure.empty() ? "It is downloaded as soon as the connection allows."
                                              : "The last download failed: " + lastFailure;
    Show("Level " + std::to_string(level) + " is not downloaded yet", message + "\nRetry tries now.");
}

void DownloadFailedWindow::Show(const std::string& title, const std::string& message) {
    // Each part is optional, and the texts are set before the window becomes visible.
    if (auto* t = titleText.get()) t->text = title;
    if (auto* t = messageText.get()) t->text = message;
    if (auto* v = visual.get()) v->SetActive(true);
}

void DownloadFailedWindow::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

bool DownloadFailedWindow::IsShown() const {
    auto* v = visual.get();
    return v && v->activeSelf();
}

void DownloadFailedWindow::Start() {
    if (auto* b = retryButton.get()) retry_ = b->onClick.Subscribe([this] {
        // Hidden before the event goes out, so a subscriber that shows a new message at once does
        // not have it closed again.
        Hide();
        RetryAction.Invoke();
    });
    if (auto* b = closeButton.get()) close_ = b->onClick.Subscribe([this] { Hide(); });
}

void DownloadFailedWindow::OnDestroy() {
    // Both handlers capture this, so they are dropped with the window.
    retry_.Reset();
    close_.Reset();
}
