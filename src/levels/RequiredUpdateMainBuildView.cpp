#include "levels/RequiredUpdateMainBuildView.h"

#include "platform/scene/Engine.h"

void RequiredUpdateMainBuildView::Close() { engine::Engine::Current().RequestQuit(); }
