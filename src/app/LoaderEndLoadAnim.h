// Marks the end-of-load animation object of the preloader; it has no behaviour of its own.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class LoaderEndLoadAnim : public engine::Behaviour {
public:
    void Start() override {}
    void Update() override {}
    static void Describe(engine::Fields<LoaderEndLoadAnim>&) {}
};
