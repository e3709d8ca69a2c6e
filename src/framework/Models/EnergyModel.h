// A stock of at most 10 energy units that refills one unit per 60 s of wall-clock time, also
// while the game is closed (the refill start is stored).
#pragma once

#include "platform/core/Event.h"
#include "platform/time/Behaviour.h"

class EnergyModel : public engine::Behaviour {
public:
    static constexpr int maxEnergy = 10;
    static constexpr int energyRefuelTime = 60;

    EnergyModel();

    engine::Event<int> OnEnergyDecrased;

    int Energy() const { return energy; }
    void SetEnergy(int value);
    int RefullEnergyStartTimeInSec() const { return refullEnergyStart; }
    void SetRefullEnergyStartTimeInSec(int value);
    int MaxEnergy() const { return maxEnergy; }
    int TimeToFullRechange() const { return timeToFullRechange; }
    void SetTimeToFullRechange(int value) { timeToFullRechange = value; }
    int TimeToNextRechange() const { return timeToNextRechange; }
    void SetTimeToNextRechange(int value) { timeToNextRechange = value; }

    // Run by the scene's container when it injects the component.
    void Init();
    bool DecEnergy(int count);
    void AddEnergy(int count);
    void OnNotEnoughEnergy() {}

    void FixedUpdate() override;

private:
    void UpdateTimeToFullRechange();
    void UpdateTimeToNextRechange();
    void RefullEnergyUpdate();

    int refullEnergyStart = 0;
    int energy = 0;
    int timeToFullRechange = 0;
    int timeToNextRechange = 0;
};
