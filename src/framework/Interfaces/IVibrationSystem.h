// Haptic feedback as the game asks for it.
#pragma once

namespace Framework::Interfaces {

class IVibrationSystem {
public:
    virtual ~IVibrationSystem();

    virtual void Cancel() = 0;
    virtual void VibrationOn() = 0;
    virtual void VibrationOff() = 0;
    virtual void LightVibrate() = 0;
    virtual void MediumVibrate() = 0;
    virtual void HardVibrate() = 0;
};

}  // namespace Framework::Interfaces
