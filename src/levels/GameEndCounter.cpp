/*
 * Keeps the count in PlayerPrefs: Awake reads it, starting from 0 when none is stored, and each
 * addition writes it back.
 */
#include "levels/GameEndCounter.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

void GameEndCounter::Awake() { gameEndCount = engine::PlayerPrefs::GetInt("GameEndCount", 0); }

void GameEndCounter::AddGameEndCount() {
    engine::Log::Debug("ИГРА ПРОЙДЕНА");
    gameEndCount += 1;
    engine::PlayerPrefs::SetInt("GameEndCount", gameEndCount);
}
