/*
 * Spends and refills energy, storing the stock and the refill start whenever they change.
 * Refilling compares the stored start with the clock on each FixedUpdate instead of counting down.
 * Init must run before the first FixedUpdate, or the zero defaults would be refilled to 10 and
 * saved over the stored stock.
 */
#include "framework/Models/EnergyModel.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Common/DateMaster.h"
#include "platform/prefs/PlayerPrefs.h"

using Framework::Common::DateMaster;

EnergyModel::EnergyModel() { OnEnergyDecrased.Add([](int) {}); }

void EnergyModel::SetEnergy(int value) {
    energy = value;
    engine::PlayerPrefs::SetInt("energy", value);
}

void EnergyModel::SetRefullEnergyStartTimeInSec(int value) {
    refullEnergyStart = value;
    engine::PlayerPrefs::SetInt("refullEnergyStart", value);
}

void EnergyModel::Init() {
    // With nothing stored, the player begins with a full stock and no refill running.
    energy = engine::PlayerPrefs::GetInt("energy", maxEnergy);
    refullEnergyStart = engine::PlayerPrefs::GetInt("refullEnergyStart", 0);
}

bool EnergyModel::DecEnergy(int count) {
    if (energy < count) return false;
    {
        // A stock below the maximum without its refill start would be filled up at the next start.
        auto save = engine::PlayerPrefs::Group();
        SetEnergy(energy - std::abs(count));
        // AddEnergy does not cap the stock, so spending 1 from 12 leaves 11 and starts no refill.
        if (energy <= maxEnergy - 1) SetRefullEnergyStartTimeInSec(DateMaster::NowSeconds());
        save.Commit();
    }
    UpdateTimeToFullRechange();
    OnEnergyDecrased.Invoke(count);
    return true;
}

void EnergyModel::AddEnergy(int count) {
    auto save = engine::PlayerPrefs::Group();
    SetEnergy(energy + std::abs(count));
    // A start of 0 means that no refill is running.
    if (energy >= maxEnergy) SetRefullEnergyStartTimeInSec(0);
    save.Commit();
    UpdateTimeToFullRechange();
}

// With 7 units and a start 20 s ago, this gives -20 - 420 + 600 = 160 s.
void EnergyModel::UpdateTimeToFullRechange() {
    if (refullEnergyStart > 0)
        timeToFullRechange = refullEnergyStart - DateMaster::NowSeconds() - energy * energyRefuelTime +
                             maxEnergy * energyRefuelTime;
}

void EnergyModel::UpdateTimeToNextRechange() {
    timeToNextRechange = refullEnergyStart - DateMaster::NowSeconds() + energyRefuelTime;
}

void EnergyModel::RefullEnergyUpdate() {
    if (energy >= maxEnergy) return;
    int elapsed = DateMaster::NowSeconds() - refullEnergyStart;
    if (elapsed > energyRefuelTime) {
        // With 7 units and 150 s elapsed, n is min(3, 2) = 2; the start moves on 120 s and the
        // other 30 s count towards the next unit.
        int n = std::min(maxEnergy - energy, elapsed / energyRefuelTime);
        // The refill start moves on only with the units it granted.
        auto save = engine::PlayerPrefs::Group();
        // Must precede AddEnergy, which resets the start to 0 on a full stock; the other order
        // would overwrite that 0.
        SetRefullEnergyStartTimeInSec(refullEnergyStart + n * energyRefuelTime);
        AddEnergy(n);
        save.Commit();
    }
}

void EnergyModel::FixedUpdate() {
    UpdateTimeToFullRechange();
    UpdateTimeToNextRechange();
    RefullEnergyUpdate();
}
