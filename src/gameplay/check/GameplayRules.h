// The level checker's rules for the step-and-choice content: one choice trigger per option,
// wrong options that lose and a right one that wins, no listener loop without a timer, and one
// control point per panel.
#pragma once

#include "levels/check/LevelChecker.h"

void AddGameplayRules(levelcheck::LevelChecker& checker);
