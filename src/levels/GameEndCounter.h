// How many times the player has won the last level and the content started over.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameEndCounter : public engine::Behaviour {
public:
    int gameEndCount = 0;
    int GameEndCount() const { return gameEndCount; }

    void Awake() override;
    void AddGameEndCount();

    static void Describe(engine::Fields<GameEndCounter>&) {}
};
