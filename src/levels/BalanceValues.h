// The game's fixed reward amounts and the experience curve.
#pragma once

class BalanceValues {
public:
    static int GetLevelRewardAmount() { return 50; }
    static int GetExtraLevelRewardAmount() { return 200; }
    static int GetExpForLevelCompleted() { return 10; }
    static int GetMaxExp(int _currentLevel) { return 30 * _currentLevel; }
};
