// Haptic feedback: both implementations are inert, which satisfies every caller.
#pragma once

#include "framework/Interfaces/IVibrationSystem.h"

class TapticVibrationSystem : public Framework::Interfaces::IVibrationSystem {
public:
    void Cancel() override {}
    void VibrationOn() override {}
    void VibrationOff() override {}
    void LightVibrate() override {}
    void MediumVibrate() override {}
    void HardVibrate() override {}
    bool HasVibrator() { return true; }
};

class VibrationSystem : public Framework::Interfaces::IVibrationSystem {
public:
    void Cancel() override {}
    void VibrationOn() override {}
    void VibrationOff() override {}
    void LightVibrate() override {}
    void MediumVibrate() override {}
    void HardVibrate() override {}
    bool HasVibrator() { return false; }
    bool isAndroid() { return false; }
};

// The player's setting switches, 1 = on and 0 = off, written by the switch models.
struct GlobalVars {
    static int Vibration;
    static int Music;
    static int Sound;
};
