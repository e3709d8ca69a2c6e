// The sound actions. The two effect actions sound when their timer runs out or when stopped, so
// a looping one sounds only on a STOP, and then its clip loops; background music starts at once.
// Pause and resume silence and restore the whole channel, not one clip.
#pragma once

#include <memory>
#include <vector>

#include "framework/Interfaces/IAudioSystem.h"
#include "gameplay/actions/ActionBase.h"
#include "gameplay/presentation/RandomAudioClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Injectable.h"

// What the three have in common: the channel, injected when they start.
class SoundActionBase : public ActionBase, public di::IInjectable {
public:
    IAudioSystem* audioSystem = nullptr;

    void Start() override;
    void InjectFields(di::Injector& in) override;

protected:
    // The music actions ask for the channel of this name.
    virtual const char* ChannelName() const { return ""; }
    // An action sent a command before its first frame asks for the channel then.
    IAudioSystem* Channel();
    void PauseAction() override {
        if (auto* c = Channel()) c->MuteVolume();
    }
    void ResumeAction() override {
        if (auto* c = Channel()) c->UnmuteVolume();
    }

private:
    bool injected_ = false;
};

class ActionPlaySound : public SoundActionBase {
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.0f;

    static void Describe(engine::Fields<ActionPlaySound>& f) {
        f.Inherit<ActionBase>();
        f("audioClip", &ActionPlaySound::audioClip);
        f("volume", &ActionPlaySound::volume);
    }

protected:
    void PlayAction() override {}
    void StopAction() override {
        if (auto* c = Channel()) c->PlaySound(audioClip, volume, loop, false);
    }
};

class ActionPlayRandomSound : public SoundActionBase {
public:
    std::vector<RandomAudioClip> randomAudioClips;

    static void Describe(engine::Fields<ActionPlayRandomSound>& f) {
        f.Inherit<ActionBase>();
        f("randomAudioClips", &ActionPlayRandomSound::randomAudioClips);
    }

protected:
    void PlayAction() override {}
    void StopAction() override;
};

class ActionPlayBgSound : public SoundActionBase {
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 0.7f;

    static void Describe(engine::Fields<ActionPlayBgSound>& f) {
        f.Inherit<ActionBase>();
        f("audioClip", &ActionPlayBgSound::audioClip);
        f("volume", &ActionPlayBgSound::volume);
    }

protected:
    const char* ChannelName() const override { return "music"; }
    void PlayAction() override {
        if (auto* c = Channel()) c->PlayBgMusic(audioClip, volume, loop, false);
    }
    void StopAction() override {}
};
