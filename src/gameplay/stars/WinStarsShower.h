// The win screen's stars: the earned ones pop in one after another when the win state shows.
#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameWinController;
class StarUI;
class StarViewUI;

class WinStarsShower : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<StarViewUI> starView;
    std::vector<engine::ObjRef<StarUI>> stars;
    engine::ObjRef<GameWinController> gameWinController;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<WinStarsShower>& f) {
        f("starView", &WinStarsShower::starView);
        f("stars", &WinStarsShower::stars);
    }

private:
    void HideStars();
    void ShowStars();
    engine::Subscription preWin_, winState_;
};
