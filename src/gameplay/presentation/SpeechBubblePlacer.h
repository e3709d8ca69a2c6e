// Keeps a speech bubble by its speaker while it shows: above the speaker's drawing, its tail
// leaning towards them, inside the screen and above the choice panel. The bubble is anchored at
// its canvas's middle; its x as the level gives it is the place it keeps when it can.
#pragma once

#include "gameplay/presentation/SpeechBubbleLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ChoosePanelView;

class SpeechBubblePlacer : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> speaker;
    // A child of the bubble's picture, anchored at its bottom middle with its pivot at its top
    // middle; its y is how far its top reaches up into the bubble.
    engine::ObjRef<engine::GameObject> tail;

    static void Describe(engine::Fields<SpeechBubblePlacer>& f) {
        f("speaker", &SpeechBubblePlacer::speaker);
        f("tail", &SpeechBubblePlacer::tail);
    }

    void Awake() override;
    void LateUpdate() override;
    // Places the bubble now; false when there is no speaker to point at or no camera showing it.
    bool Place();

private:
    float designedX_ = 0;
    engine::ObjRef<ChoosePanelView> panel_;
    bool panelSought_ = false;
};
