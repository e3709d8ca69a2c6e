/*
 * Ends the level through controllers injected in Start. The calls sit in StopAction, which the
 * base reaches on a STOP command or when the timer runs out without `loop`; a looping timer
 * restarts instead and never gets here.
 */
#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/actions/ActionLooseWithDelay.h"
#include "gameplay/actions/ActionWinWithDelay.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

void ActionWinWithDelay::Start() { Framework::MonoInjectionExtension::Inject(*this); }
void ActionWinWithDelay::InjectFields(di::Injector& in) { in(gameWinController); }
void ActionWinWithDelay::StopAction() {
    // The stop listeners have already been sent by now.
    if (gameWinController) gameWinController->WinGame();
    else engine::Log::Error("ActionWinWithDelay " + name() + ": no win controller in this scene");
}

void ActionLooseWithDelay::Start() { Framework::MonoInjectionExtension::Inject(*this); }
void ActionLooseWithDelay::InjectFields(di::Injector& in) { in(gameLooseController); }
void ActionLooseWithDelay::StopAction() {
    if (gameLooseController) gameLooseController->LooseGame();
    else engine::Log::Error("ActionLooseWithDelay " + name() + ": no lose controller in this scene");
}
