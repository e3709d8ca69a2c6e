/*
 * Ties nine component classes to the strings that stand for them, in one call on the registry it
 * is handed.
 */
#include "gameplay/flow/RegisterFlowTypes.h"

#include "gameplay/flow/GameEndGameObjectSetter.h"
#include "gameplay/flow/GameLooseController.h"
#include "gameplay/flow/GameLooseView.h"
#include "gameplay/flow/GameWinController.h"
#include "gameplay/flow/GameWinView.h"
#include "gameplay/flow/LevelContinueTimer.h"
#include "gameplay/flow/ResumeRewardController.h"
#include "gameplay/flow/ResumeRewardView.h"
#include "gameplay/flow/UIFailButtonAnim.h"

// The string, not the class name, is the key a scene uses, so renaming a class here is harmless
// while its string stays, but changing a string breaks the scenes that hold it.
void RegisterFlowTypes(engine::ComponentRegistry& registry) {
    registry.Register<GameWinController>("GameWinController");
    registry.Register<GameWinView>("GameWinView");
    registry.Register<GameEndGameObjectSetter>("GameEndGameObjectSetter");
    registry.Register<GameLooseController>("GameLooseController");
    registry.Register<GameLooseView>("GameLooseView");
    registry.Register<ResumeRewardController>("ResumeRewardController");
    registry.Register<ResumeRewardView>("ResumeRewardView");
    registry.Register<LevelContinueTimer>("LevelContinueTimer");
    registry.Register<UIFailButtonAnim>("UIFailButtonAnim");
}
