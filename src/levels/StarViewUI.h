// Up to three star objects for any star source: active for earned stars, or with isInverse
// active for the missing ones.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;
class IStarCounter;

class StarViewUI : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<engine::GameObject> star1Obj;
    engine::ObjRef<engine::GameObject> star2Obj;
    engine::ObjRef<engine::GameObject> star3Obj;
    engine::ObjRef<GameLevelController> gameLevelController;
    IStarCounter* starCounter = nullptr;
    bool isInverse = false;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    void ShowAllStars();
    void UseStar(const engine::ObjRef<engine::GameObject>& star);
    void UpdateStarView();
    // The source must outlive this view or be replaced before it goes.
    void SetNewCounter(IStarCounter* _starCounter);

    static void Describe(engine::Fields<StarViewUI>& f) {
        f("star1Obj", &StarViewUI::star1Obj);
        f("star2Obj", &StarViewUI::star2Obj);
        f("star3Obj", &StarViewUI::star3Obj);
        f("isInverse", &StarViewUI::isInverse);
    }

private:
    void SubscribeCounter();
    engine::Subscription starChanged_;
    engine::Subscription loadFinished_;
};
