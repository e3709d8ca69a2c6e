// A find hidden in a level: a press on its collider hands its picture (the first child's sprite)
// to the lucky-find window and takes it out of the scene until the player declines.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/physics/PhysicsHandlers.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class LuckyFindController;

class LuckyFindShower : public engine::Behaviour, public di::IInjectable, public engine::IMouseHandler {
public:
    engine::ObjRef<LuckyFindController> luckyFindController;
    int luckyGiftId = 0;

    void OnLooseBtnClickedFunc();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;
    void OnMouseDown() override;

    // Scenarios name a find by its designer-set id: `LuckyFindShower[2]`.
    std::string ScenarioKey() const override { return std::to_string(luckyGiftId); }

    static void Describe(engine::Fields<LuckyFindShower>& f) { f("luckyGiftId", &LuckyFindShower::luckyGiftId); }

private:
    engine::Subscription loose_;
};
