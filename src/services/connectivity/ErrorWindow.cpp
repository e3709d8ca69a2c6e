/*
 * Writes the message before activating the window. The click handler's subscription is kept in
 * close_, which lasts until OnDestroy resets it.
 */
#include "services/connectivity/ErrorWindow.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Engine.h"

void ErrorWindow::Show(const std::string& errorMessage) {
    if (auto* t = errorText.get()) t->text = errorMessage;
    gameObject().SetActive(true);
}

void ErrorWindow::Awake() {
    if (auto* b = closeButton.get()) close_ = b->onClick.Subscribe([] { engine::Engine::Current().RequestQuit(); });
}
