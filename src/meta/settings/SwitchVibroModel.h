// The vibration setting, under "vibro". Read at load but only applied when the player switches
// it: the vibration system starts in its own default state.
#pragma once

#include "framework/Interfaces/IVibrationSystem.h"
#include "meta/settings/SwitchModel.h"
#include "platform/di/Injectable.h"

class SwitchVibroModel : public SwitchModel, public di::IInjectable, public di::IDisposable {
public:
    static constexpr const char* kKey = "vibro";

    // A shared plain instance of the same container: it lives as long as this model.
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;

    void InjectFields(di::Injector& in) override { in(vibrationSystem); }
    void LoadCurrentStateValue() override;
    void StateChanged(bool _state) override;
    void Dispose() override { vibrationSystem = nullptr; }
};
