#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/actions/ActionLooseWithDelay.h"
#include "gameplay/actions/ActionWinWithDelay.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

namespace {

// The win and lose flows may not be part of every scene that holds level content (a checker or
// a test scene); the action then logs instead of failing its start.
template <class T>
void InjectIfBound(di::Injector& in, T*& field) {
    if (in.container().Has<T>()) in(field);
}

}  // namespace

void ActionWinWithDelay::Start() { Framework::MonoInjectionExtension::Inject(*this); }
void ActionWinWithDelay::InjectFields(di::Injector& in) { InjectIfBound(in, gameWinController); }
void ActionWinWithDelay::StopAction() {
    if (gameWinController) gameWinController->WinGame();
    else engine::Log::Error("ActionWinWithDelay " + name() + ": no win controller in this scene");
}

void ActionLooseWithDelay::Start() { Framework::MonoInjectionExtension::Inject(*this); }
void ActionLooseWithDelay::InjectFields(di::Injector& in) { InjectIfBound(in, gameLooseController); }
void ActionLooseWithDelay::StopAction() {
    if (gameLooseController) gameLooseController->LooseGame();
    else engine::Log::Error("ActionLooseWithDelay " + name() + ": no lose controller in this scene");
}
