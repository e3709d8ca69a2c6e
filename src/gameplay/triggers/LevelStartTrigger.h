// Fires at every level start the starter announces while the trigger exists.
#pragma once

#include "gameplay/triggers/BaseTrigger.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"

class LevelStarter;

class LevelStartTrigger : public BaseTrigger, public di::IInjectable {
public:
    LevelStarter* levelStarter = nullptr;

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<LevelStartTrigger>& f) { f.Inherit<BaseTrigger>(); }

private:
    engine::Subscription started_;
};
