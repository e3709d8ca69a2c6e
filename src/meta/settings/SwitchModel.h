// One on/off setting of the player: read from the preference store and applied, then changed
// and stored by the switch on the settings panel.
#pragma once

class SwitchModel {
public:
    virtual ~SwitchModel() = default;

    // True from a load until the end of that frame, so the switch picture can catch up.
    bool currentSwitchStateValueLoaded = false;
    bool state = false;

    virtual void LoadCurrentStateValue() { currentSwitchStateValueLoaded = true; }
    virtual void StateChanged(bool _state) = 0;
    virtual void MyLateUpdate() { currentSwitchStateValueLoaded = false; }
};
