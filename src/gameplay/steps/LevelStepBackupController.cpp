/*
 * Each finished load collects the level's panel actions and backups from the world and hooks the
 * panel openings. An opening stores the panel's id and saves the backups; Reset restores them,
 * stops the action with that id so that its panel opens again, and then raises ResetAction. The
 * collected lists stay until the next load finishes, so their entries can die in between.
 */
#include "gameplay/steps/LevelStepBackupController.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "platform/core/World.h"

void LevelStepBackupController::InjectFields(di::Injector& in) { in(gameLevelController); }

void LevelStepBackupController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (!gameLevelController) return;
    loadStarted_ = gameLevelController->OnLoadStarted().Subscribe([this] { OnLoadStarted(); });
    loadFinished_ = gameLevelController->OnLoadFinished().Subscribe([this] { OnLoadFinished(); });
}

void LevelStepBackupController::OnDestroy() {
    loadStarted_.Reset();
    loadFinished_.Reset();
    // Detaches the panel handlers too: they capture this controller and must not be called once it
    // is gone.
    OnLoadStarted();
}

void LevelStepBackupController::OnLoadStarted() {
    // Handler i belongs to action i, so the two lists must keep the same order.
    if (actionShowChoosePanel)
        for (std::size_t i = 0; i < actionShowChoosePanel->size() && i < panelHandlers_.size(); ++i)
            if (auto* action = (*actionShowChoosePanel)[i].get()) action->OnChoosePanelOpen.Remove(panelHandlers_[i]);
    panelHandlers_.clear();
}

void LevelStepBackupController::OnLoadFinished() {
    // A load that finishes without having started (the first one, or a direct call) must not
    // leave the previous level's handlers behind.
    OnLoadStarted();
    auto& world = engine::World::Current();
    actionShowChoosePanel.emplace();
    for (auto* action : world.FindObjectsOfType<ActionShowChoosePanel>()) actionShowChoosePanel->emplace_back(action);
    actorAnimPosBackuper.clear();
    for (auto* backup : world.FindObjectsOfType<ChooseStateBackupBase>()) actorAnimPosBackuper.emplace_back(backup);
    for (auto& action : *actionShowChoosePanel)
        panelHandlers_.push_back(action->OnChoosePanelOpen.Add([this](int id) { OnChoosePanelOpen(id); }));
}

void LevelStepBackupController::OnChoosePanelOpen(int id) {
    panelId = id;
    MakeBackup();
}

void LevelStepBackupController::MakeBackup() {
    for (auto& backup : actorAnimPosBackuper)
        if (auto* b = backup.get()) b->Save();
}

void LevelStepBackupController::Reset() {
    // Backups come first: the panel's reopening saves them again, and that new snapshot must hold
    // the restored state, not the failed one.
    for (auto& backup : actorAnimPosBackuper)
        if (auto* b = backup.get()) b->Reset();
    if (actionShowChoosePanel) {
        // A copy: the reopening takes a new snapshot but never changes which actions there are.
        auto actions = *actionShowChoosePanel;
        for (auto& action : actions)
            if (auto* a = action.get(); a && a->PanelId() == panelId) a->Stop();
    }
    ResetAction.Invoke();
}
