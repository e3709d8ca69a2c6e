// Counts its text up by one a frame, from 1 to the number the text showed at start.
#pragma once

#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Text.h"

class TextCounterAnim : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> text;
    float defNumb = 0;
    float currNumb = 0;

    static void Describe(engine::Fields<TextCounterAnim>&) {}

    void Start() override;
    void Update() override;
};
