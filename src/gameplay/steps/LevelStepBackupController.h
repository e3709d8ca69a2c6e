// Snapshots the level's backups whenever a choice panel opens, and on a resume restores them and
// reopens the panel of the current step.
#pragma once

#include <optional>
#include <vector>

#include "gameplay/steps/ActionShowChoosePanel.h"
#include "gameplay/steps/ChooseStateBackupBase.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"
#include "platform/time/Behaviour.h"

class GameLevelController;

class LevelStepBackupController : public engine::Behaviour, public di::IInjectable {
public:
    // Absent before the first level load.
    std::optional<std::vector<engine::ObjRef<ActionShowChoosePanel>>> actionShowChoosePanel;
    std::vector<engine::ObjRef<ChooseStateBackupBase>> actorAnimPosBackuper;
    GameLevelController* gameLevelController = nullptr;
    engine::Event<> ResetAction;
    int panelId = 0;

    void Reset();
    void MakeBackup();

    void Start() override;
    void OnDestroy() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<LevelStepBackupController>&) {}

private:
    void OnLoadStarted();
    void OnLoadFinished();
    void OnChoosePanelOpen(int id);

    engine::Subscription loadStarted_;
    engine::Subscription loadFinished_;
    std::vector<engine::Event<int>::HandlerId> panelHandlers_;
};
