// How many times a level was started; reported with the publisher's level events.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class LevelStarter;

class LevelStartCounter : public engine::Behaviour, public di::IInjectable {
public:
    // Filled by injection in Start; if it stays empty, the stored count is read but does not grow.
    engine::ObjRef<LevelStarter> levelStarter;
    // Holds 0 until Start has read the stored total, so readers must come later.
    int levelStartCount = 0;
    int LevelStartCount() const { return levelStartCount; }

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override { levelStarted_.Reset(); }

    static void Describe(engine::Fields<LevelStartCounter>&) {}

private:
    engine::Subscription levelStarted_;
};
