// Counts the resumes of the current level attempt, for the level reports.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

// Keeps an integer count of continues behind a const getter, next to two references and two
// subscriptions.
class LevelStarter;
class LevelStepBackupController;

class LevelContinueTimer : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<LevelStarter> levelStarter;
    engine::ObjRef<LevelStepBackupController> levelStepBackupController;
    int levelContinueCount = 0;
    int LevelContinueCount() const { return levelContinueCount; }

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelContinueTimer>&) {}

private:
    // Held as members because a subscription has to be kept somewhere to be released later; the
    // handlers it connects belong to this object.
    engine::Subscription started_, reset_;
};
