/*
 * Keeps the ads-enabled flag in step with its stored copy and forwards muffling to the audio
 * channels that still resolve.
 */
#include "framework/Ads/BaseAdSystem.h"

#include "framework/Security/SafePlayerPrefs.h"

namespace Framework::Managers::Ads {

void BaseAdSystem::loadAdEnableStatus() {
    // A missing key reads as 1, so ads stay on until DisableAds has stored 0.
    adEnableStatus = Security::SafePlayerPrefs::GetInt(kAdEnableStatusKey, 1);
}

void BaseAdSystem::SetupAudioSystem(IAudioSystem* _soundSystem, IAudioSystem* _musicSystem) {
    loadAdEnableStatus();
    soundAudioSystem.Set(_soundSystem);
    musicAudioSystem.Set(_musicSystem);
}

void BaseAdSystem::DisableAds() {
    adEnableStatus = 0;
    Security::SafePlayerPrefs::SetInt(kAdEnableStatusKey, 0);
    HideBanner();
}

void BaseAdSystem::MuffleChannels() {
    // A channel that was not set or is gone is skipped without stopping the other.
    if (auto* s = soundAudioSystem.get()) s->Muffle();
    if (auto* m = musicAudioSystem.get()) m->Muffle();
}

void BaseAdSystem::UnMuffleChannels() {
    if (auto* s = soundAudioSystem.get()) s->UnMuffle();
    if (auto* m = musicAudioSystem.get()) m->UnMuffle();
}

}  // namespace Framework::Managers::Ads
