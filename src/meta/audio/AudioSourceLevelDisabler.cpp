/*
 * Turns game events into calls that switch the global audio pause on or off. Start injects the
 * controllers and subscribes to those that are present: a win, the end of a loss or muting pauses,
 * a reset or unmuting resumes, and a finished load follows the sound setting. No count of pauses
 * is kept, so the latest event decides.
 */
#include "meta/audio/AudioSourceLevelDisabler.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/flow/GameLooseController.h"
#include "gameplay/flow/GameWinController.h"
#include "levels/GameLevelController.h"
#include "platform/audio/AudioSource.h"
#include "services/audio/Vibration.h"

void AudioSourceLevelDisabler::InjectFields(di::Injector& in) {
    in(gameWinController);
    in(gameLooseController);
    in(gameLevelController);
    in(audioSystem);
}

void AudioSourceLevelDisabler::Start() {
    // Must run first, because it fills the references read below.
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* win = gameWinController.get()) win_ = win->OnGameWin.Subscribe([this] { DisableAudios(); });
    if (auto* loose = gameLooseController.get()) {
        looseEnd_ = loose->OnLooseEnd.Subscribe([this] { DisableAudios(); });
        reset_ = loose->OnReset.Subscribe([this] { EnableAudios(); });
    }
    if (auto* audio = audioSystem.get()) {
        muted_ = audio->OnAudioSourceMuted().Subscribe([this] { DisableAudios(); });
        unmuted_ = audio->OnAudioSourceUnmuted().Subscribe([this] { EnableAudios(); });
    }
    if (auto* levels = gameLevelController.get())
        loadFinished_ = levels->OnLoadFinished().Subscribe([this] {
            if (GlobalVars::Sound == 1) EnableAudios();
            else DisableAudios();
        });
}

void AudioSourceLevelDisabler::OnDestroy() {
    // The handlers capture this, so they must be dropped before the object goes.
    win_.Reset();
    looseEnd_.Reset();
    reset_.Reset();
    muted_.Reset();
    unmuted_.Reset();
    loadFinished_.Reset();
}

void AudioSourceLevelDisabler::EnableAudios() { engine::AudioListener::SetPause(false); }

void AudioSourceLevelDisabler::DisableAudios() { engine::AudioListener::SetPause(true); }
