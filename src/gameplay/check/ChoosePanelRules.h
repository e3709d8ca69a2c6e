// The level checker's rule for the game scene's choice panel: a panel action gives no more
// options than the panel has cells.
#pragma once

#include "levels/check/LevelChecker.h"

void AddChoosePanelRules(levelcheck::LevelChecker& checker);
