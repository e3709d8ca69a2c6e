// One option of a choice panel as the level designer sets it on a panel action: its picture and
// how a pick of it is answered.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

struct WinChooseAnimData {
    bool winChoose = false;
    std::shared_ptr<engine::AudioClip> audioClip;
    float windAnimDelay = 0;  // from the tap to the right-answer feedback

    static void Describe(engine::Fields<WinChooseAnimData>& f) {
        f("winChoose", &WinChooseAnimData::winChoose);
        f("audioClip", &WinChooseAnimData::audioClip);
        f("windAnimDelay", &WinChooseAnimData::windAnimDelay);
    }
};

struct ChooseData {
    std::shared_ptr<engine::Sprite> sprite;
    WinChooseAnimData winChooseAnimData;

    static void Describe(engine::Fields<ChooseData>& f) {
        f("sprite", &ChooseData::sprite);
        f("winChooseAnimData", &ChooseData::winChooseAnimData);
    }
};
