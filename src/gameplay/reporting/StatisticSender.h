// Turns a level's play into analytics: the choice, start, first-launch, win, loss and restart
// events through the statistic fan-out, and the publisher's level start and finish. It also
// registers the statistic systems when it starts.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;
class GameWinController;
class GameLooseController;
class StatisticTimeTracker;
class ChoosePanelController;
class LevelStepUIController;
class TessalAnalytics;
class LevelStartCounter;
class LevelContinueTimer;
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class StatisticSender : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<GameWinController> gameWinController;
    engine::ObjRef<GameLooseController> gameLooseController;
    engine::ObjRef<StatisticTimeTracker> statisticTimeTracker;
    engine::ObjRef<ChoosePanelController> choosePanelController;
    engine::ObjRef<LevelStepUIController> levelStepUIController;
    engine::ObjRef<TessalAnalytics> tessalAnalytics;
    engine::ObjRef<LevelStartCounter> levelStartCounter;
    engine::ObjRef<LevelContinueTimer> levelContinueTimer;

    // The level as the choice events name it: two digits at least (7 is "07", 12 stays "12").
    static std::string LevelText(int level);

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<StatisticSender>&) {}

private:
    void RegisterStatisticSystems();
    void OnChoose(int index);
    void OnLevelFirstStarted();
    void OnLevelLoaded();
    void OnLevelWin();
    void OnLevelLoose();
    void OnLevelRestarted();
    void Send(const std::string& name, const char* category);
    int CurrentLevel() const;
    int FakeLevel() const;
    std::string StepText() const;
    int LevelStartCount() const;
    int ContinueCount() const;

    engine::Subscription firstStarted_, loaded_, restarted_, win_, loose_, firstStepLoose_, choose_;
};
