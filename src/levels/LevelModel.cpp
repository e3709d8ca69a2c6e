/*
 * Keeps experience and level in PlayerPrefs and derives maxExp from BalanceValues in Load and
 * LevelUp. Load must come first: until then maxExp is 0 and AddExp would level up even on 0
 * points. DecExp changes memory only, until a later Save.
 */
#include "levels/LevelModel.h"

#include "levels/BalanceValues.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

void LevelModel::Load() {
    exp = PlayerPrefs::GetFloat("exp", 0);
    currentLevel = PlayerPrefs::GetInt("currentLevel", 1);
    maxExp = static_cast<float>(BalanceValues::GetMaxExp(currentLevel));
}

void LevelModel::Save() {
    PlayerPrefs::SetInt("currentLevel", currentLevel);
    PlayerPrefs::SetFloat("exp", exp);
}

void LevelModel::AddExp(long _exp) {
    float e = static_cast<float>(_exp);
    // With 25 of 30 points, adding 10 empties the bar and leaves 10 on the next level, not 5.
    if (maxExp <= exp + e) LevelUp();
    // After a level-up the whole amount goes to the new level.
    if (exp < maxExp) {
        exp += e;
        ExpGrowAction.Invoke();
    }
    Save();
}

void LevelModel::DecExp(long _exp) {
    if (exp > 0) {
        exp -= static_cast<float>(_exp);
        ExgFallAction.Invoke();
    } else {
        exp = 0;
    }
}

void LevelModel::LevelUp() {
    exp = 0;
    LevelisReadyToUp = false;
    currentLevel += 1;
    maxExp = static_cast<float>(BalanceValues::GetMaxExp(currentLevel));
    LevelUpAction.Invoke();
    Save();
}

float LevelModel::GetMaxExpValue() const { return static_cast<float>(BalanceValues::GetMaxExp(currentLevel)); }
