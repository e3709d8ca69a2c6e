/*
 * Loads, applies and stores the music, sound and vibration settings. Each one lives in the model's
 * state, in a GlobalVars integer and in a preference under kKey. A load goes from the preference
 * to the other two, with a missing preference read as on; a change by the player goes the other
 * way and ends in the preference.
 */
#include "meta/settings/SwitchMusicModel.h"
#include "meta/settings/SwitchSoundModel.h"
#include "meta/settings/SwitchVibroModel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/audio/Vibration.h"

namespace {

// Any stored value other than 1 reads as off, as the flag's only other meaning is off.
int ReadFlag(const char* key) { return engine::PlayerPrefs::GetInt(key, 1) == 1 ? 1 : 0; }

// With no channel the setting is still kept and stored; just the muting is skipped.
void ApplyToChannel(IAudioSystem* channel, bool on) {
    if (!channel) return;
    if (on) channel->Unmute();
    else channel->Mute();
}

}  // namespace

void SwitchMusicModel::Apply(bool on) {
    GlobalVars::Music = on ? 1 : 0;
    ApplyToChannel(audioSystem.get(), on);
}

void SwitchMusicModel::LoadCurrentStateValue() {
    // Raises currentSwitchStateValueLoaded, which makes the controller's next Tick copy state to
    // the picture.
    SwitchModel::LoadCurrentStateValue();
    GlobalVars::Music = ReadFlag(kKey);
    state = GlobalVars::Music == 1;
    Apply(state);
}

void SwitchMusicModel::StateChanged(bool _state) {
    // Must come before SetInt, because the number stored is the one Apply has just put in
    // GlobalVars: false stores 0, true stores 1.
    Apply(_state);
    engine::PlayerPrefs::SetInt(kKey, GlobalVars::Music);
    state = _state;
}

void SwitchSoundModel::Apply(bool on) {
    GlobalVars::Sound = on ? 1 : 0;
    ApplyToChannel(audioSystem.get(), on);
}

void SwitchSoundModel::LoadCurrentStateValue() {
    SwitchModel::LoadCurrentStateValue();
    GlobalVars::Sound = ReadFlag(kKey);
    state = GlobalVars::Sound == 1;
    Apply(state);
}

void SwitchSoundModel::StateChanged(bool _state) {
    Apply(_state);
    engine::PlayerPrefs::SetInt(kKey, GlobalVars::Sound);
    state = _state;
}

void SwitchVibroModel::LoadCurrentStateValue() {
    SwitchModel::LoadCurrentStateValue();
    GlobalVars::Vibration = ReadFlag(kKey);
    state = GlobalVars::Vibration == 1;
}

void SwitchVibroModel::StateChanged(bool _state) {
    GlobalVars::Vibration = _state ? 1 : 0;
    // Null before injection and after Dispose; the choice is stored all the same.
    if (vibrationSystem) {
        if (_state) vibrationSystem->VibrationOn();
        else vibrationSystem->VibrationOff();
    }
    engine::PlayerPrefs::SetInt(kKey, GlobalVars::Vibration);
    state = _state;
}
