/*
 * Turns game events into analytics. Start injects the services, registers the statistic systems
 * and subscribes to level, win, loss and choice events; each handler then builds an event name and
 * sends it through the statistic controller, and loading, winning and losing also report to
 * tessalAnalytics. The time tracker starts on load and stops on a win or loss. Services are
 * checked for null at each use, so a missing one drops its own part of the report and the rest
 * goes on.
 */
#include "gameplay/reporting/StatisticSender.h"

#include <memory>

#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/flow/GameLooseController.h"
#include "gameplay/flow/GameWinController.h"
#include "gameplay/flow/LevelContinueTimer.h"
#include "gameplay/reporting/StatisticTimeTracker.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "levels/GameLevelController.h"
#include "levels/LevelStartCounter.h"
#include "services/analytics/StatisticSystems.h"
#include "services/analytics/TessalAnalytics.h"

using Framework::Managers::Statistics::EventParams;

void StatisticSender::InjectFields(di::Injector& in) {
    in(statisticSystemController);
    in(gameLevelController);
    in(gameWinController);
    in(gameLooseController);
    in(statisticTimeTracker);
    in(choosePanelController);
    in(levelStepUIController);
    in(tessalAnalytics);
    in(levelStartCounter);
    in(levelContinueTimer);
}

void StatisticSender::Start() {
    // Injection has to come first: everything below reads the injected references. The systems are
    // registered before subscribing, so that no handler sends to a controller without them.
    Framework::MonoInjectionExtension::Inject(*this);
    RegisterStatisticSystems();
    if (auto* levels = gameLevelController.get()) {
        firstStarted_ = levels->OnLevelFirstStarted().Subscribe([this] { OnLevelFirstStarted(); });
        loaded_ = levels->OnLoadFinished().Subscribe([this] { OnLevelLoaded(); });
        restarted_ = levels->OnLevelRestarted().Subscribe([this] { OnLevelRestarted(); });
    }
    if (auto* win = gameWinController.get()) win_ = win->OnGameWin.Subscribe([this] { OnLevelWin(); });
    if (auto* loose = gameLooseController.get()) {
        loose_ = loose->OnLoose.Subscribe([this] { OnLevelLoose(); });
        // Both kinds of loss share one handler and are reported alike.
        firstStepLoose_ = loose->OnFirstStepSpecialLoose.Subscribe([this] { OnLevelLoose(); });
    }
    if (auto* choose = choosePanelController.get())
        choose_ = choose->OnCellClicked.Subscribe([this](int i) { OnChoose(i); });
}

// The handlers capture this, so the subscriptions must end before the component does.
void StatisticSender::OnDestroy() {
    firstStarted_.Reset();
    loaded_.Reset();
    restarted_.Reset();
    win_.Reset();
    loose_.Reset();
    firstStepLoose_.Reset();
    choose_.Reset();
}

void StatisticSender::RegisterStatisticSystems() {
    auto* controller = statisticSystemController.get();
    if (!controller) return;
    controller->AddStatisticSystem(std::make_shared<SS_DummyAnalytics>());
    controller->AddStatisticSystem(std::make_shared<SS_GameAnalytics>());
    controller->AddStatisticSystem(std::make_shared<Framework::Managers::Statistics::SS_AppsFlyerAnalytics>());
    // Init comes after all three systems have been added.
    controller->Init();
}

std::string StatisticSender::LevelText(int level) {
    std::string text = std::to_string(level);
    // Pads to two digits: 7 gives "07", while 12 stays "12".
    return text.size() == 1 ? "0" + text : text;
}

void StatisticSender::Send(const std::string& name, const char* category) {
    // A null category is sent as no category at all, not as empty text.
    if (auto* s = statisticSystemController.get())
        s->SendEvent(name, std::nullopt, category ? std::optional<std::string>(category) : std::nullopt);
}

int StatisticSender::CurrentLevel() const {
    auto* levels = gameLevelController.get();
    return levels ? levels->CurrentLevel() : 0;
}

// The "Level ..." events carry this number, while the choice events and tessalAnalytics carry
// CurrentLevel(); the two should not be swapped.
int StatisticSender::FakeLevel() const {
    auto* levels = gameLevelController.get();
    return levels ? levels->FakeCurrentLevel() : 0;
}

std::string StatisticSender::StepText() const {
    auto* bar = levelStepUIController.get();
    // Counts from one: with two steps completed the player is on step "3". Without a step bar it
    // gives "1".
    return std::to_string((bar ? bar->currentCompletedStep : 0) + 1);
}

int StatisticSender::LevelStartCount() const {
    auto* counter = levelStartCounter.get();
    return counter ? counter->LevelStartCount() : 0;
}

int StatisticSender::ContinueCount() const {
    auto* timer = levelContinueTimer.get();
    return timer ? timer->LevelContinueCount() : 0;
}

void StatisticSender::OnChoose(int index) {
    // Level 7, two steps completed and cell 1 give "Choose 07-3-1".
    Send("Choose " + LevelText(CurrentLevel()) + "-" + StepText() + "-" + std::to_string(index), "all");
}

void StatisticSender::OnLevelFirstStarted() {
    auto* levels = gameLevelController.get();
    // Only a level beyond the highest opened one counts as a first launch: with 5 opened, level 5
    // sends nothing and level 6 sends both events. The test uses the current level, the names the
    // fake one.
    if (!levels || levels->CurrentLevel() <= levels->MaxOpenedLevel()) return;
    std::string level = std::to_string(levels->FakeCurrentLevel());
    Send("Level " + level + " First Launch", "all");
    Send("Level " + level + " Started", "mark");
}

void StatisticSender::OnLevelLoaded() {
    // The clock starts before the events go out, and the win or loss handler stops it.
    if (auto* tracker = statisticTimeTracker.get()) tracker->StartTrack();
    Send("Level " + std::to_string(FakeLevel()) + " Started", "all");
    int level = CurrentLevel();
    if (auto* tessal = tessalAnalytics.get())
        tessal->LevelStart(level, "Level" + std::to_string(level), LevelStartCount(), 0, true);
}

void StatisticSender::OnLevelWin() {
    auto* tracker = statisticTimeTracker.get();
    // Stopped before the time is read, so the text and the seconds below come from the same
    // finished measurement.
    if (tracker) tracker->StopTrack();
    // Without a tracker the event still goes out, with an empty time.
    EventParams params{{"time", tracker ? tracker->GetTimeCostumeString() : std::string()}};
    if (auto* s = statisticSystemController.get())
        s->SendEvent("Level " + std::to_string(FakeLevel()) + " Completed", params, std::string("all"));
    int level = CurrentLevel();
    if (auto* tessal = tessalAnalytics.get())
        tessal->LevelFinish(level, "Level" + std::to_string(level), LevelStartCount(), 0, "win",
                            tracker ? tracker->GetSeconds() : 0, ContinueCount(), true);
}

void StatisticSender::OnLevelLoose() {
    auto* tracker = statisticTimeTracker.get();
    if (tracker) tracker->StopTrack();
    int last = 0;
    // The loss events carry no cell, so the last one chosen is asked for; without a choice panel
    // it is reported as 0.
    if (auto* choose = choosePanelController.get()) last = choose->LastChoosedCell();
    Send("Wrong Choose " + LevelText(CurrentLevel()) + "-" + StepText() + "-" + std::to_string(last), "all");
    Send("Level " + std::to_string(FakeLevel()) + " Failed", "all");
    int level = CurrentLevel();
    // Sends the same fields as a win, with "lose" as the result; the seconds are 0 without a
    // tracker.
    if (auto* tessal = tessalAnalytics.get())
        tessal->LevelFinish(level, "Level" + std::to_string(level), LevelStartCount(), 0, "lose",
                            tracker ? tracker->GetSeconds() : 0, ContinueCount(), true);
}

// Leaves the tracker alone; timing begins again in OnLevelLoaded.
void StatisticSender::OnLevelRestarted() { Send("Level " + std::to_string(FakeLevel()) + " Restarted", "all"); }
