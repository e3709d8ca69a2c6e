/*
 * Joins the close button's click to a request that the engine quit the game.
 */
#include "levels/RequiredUpdateMainBuildView.h"

#include "platform/scene/Engine.h"

void RequiredUpdateMainBuildView::Close() { engine::Engine::Current().RequestQuit(); }

void RequiredUpdateMainBuildView::Awake() {
    if (auto* b = closeButton.get()) close_ = b->onClick.Subscribe([this] { Close(); });
}
