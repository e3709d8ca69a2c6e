// A snapshot of the experience level, handed out by LevelModel.
#pragma once

struct LevelProgressData {
    LevelProgressData(float exp, float maxExp, int currentLevel) : CurrentLevel(currentLevel), Exp(exp), MaxExp(maxExp) {}
    int CurrentLevel;
    float Exp;
    float MaxExp;
};
