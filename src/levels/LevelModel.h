// The experience level: points that fill up to 30 per level and carry the player up a level.
// The scene binds it, but no part of the game feeds it yet.
#pragma once

#include "levels/LevelProgressData.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"

class LevelModel : public di::IDisposable {
public:
    engine::Event<> ExpGrowAction;
    engine::Event<> ExgFallAction;
    engine::Event<> LevelUpAction;
    bool LevelisReadyToUp = false;
    float exp = 0;
    float maxExp = 0;
    int currentLevel = 1;

    float Exp() const { return exp; }
    void SetExp(float value) { exp = value; }
    float MaxExp() const { return maxExp; }
    void SetMaxExp(float value) { maxExp = value; }
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value) { currentLevel = value; }

    // Run by the container once it has made the shared instance.
    void Init() { Load(); }
    void Load();
    void Save();
    float getLevelProgressRatio() const { return exp / maxExp; }
    void AddExp(long _exp);
    void DecExp(long _exp);
    void LevelUp();
    void LevelReadyToUp() { LevelUp(); }
    float GetMaxExpValue() const;
    LevelProgressData GetProgressData() const { return LevelProgressData(exp, maxExp, currentLevel); }

    void Dispose() override {}
};
