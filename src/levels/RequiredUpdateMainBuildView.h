// The window for content that needs a newer build of the game: closing it quits.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class RequiredUpdateMainBuildView : public engine::Behaviour {
public:
    void Close();
    static void Describe(engine::Fields<RequiredUpdateMainBuildView>&) {}
};
