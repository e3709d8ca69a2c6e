// A game scene reduced to the win and lose flows and what they talk to: the level controller
// (its load events only), the step bar, the backup controller, the choice panel, the ad system on
// the simulated ad network, the statistic controller with its systems writing to the journal,
// and the reporting; on request the main menu with the in-level panel. Stepped at a fixed 0.25 s
// in a fresh data dir.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/GameSceneFixture.h"
#include "../../support/MenuPieces.h"
#include "framework/Frame/BaseFloatValueView.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "gameplay/flow/GameLooseController.h"
#include "gameplay/flow/GameLooseView.h"
#include "gameplay/flow/GameWinController.h"
#include "gameplay/flow/GameWinView.h"
#include "gameplay/flow/LevelContinueTimer.h"
#include "gameplay/flow/ResumeRewardController.h"
#include "gameplay/flow/ResumeRewardView.h"
#include "gameplay/reporting/StatisticSender.h"
#include "gameplay/reporting/StatisticTimeTracker.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "levels/GameLevelController.h"
#include "levels/LevelStartCounter.h"
#include "levels/LevelStarter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/analytics/TessalAnalytics.h"

namespace flowtest {

// The waits in the tests are whole multiples of this step, so Seconds(0.75f) is three frames. A
// quarter is exact in binary, so adding steps up to 1.5 or 7.5 s brings no rounding that could
// move an event by a frame.
constexpr float kStep = 0.25f;

// Plain pointers into the scene's objects; the struct owns none of them. Only view starts as null:
// the others hold no value until the FlowScene constructor has assigned them, so a pointer added
// here needs its assignment there too.
struct WinScreen {
    GameWinView* view = nullptr;
    engine::GameObject *visual, *preWin, *win, *shopNot, *offered, *used, *attention;
    engine::Text *reward, *extra;
    engine::Button *next, *reward_btn, *back, *shop;
};

// Pointers into the scene as in WinScreen. money and moneyBtn, like restart and restartBtn, are
// one object and the button on it, so the object's active state tells whether the button is shown.
struct LooseScreen {
    GameLooseView* view = nullptr;
    engine::GameObject *stage1, *stage2, *money, *restart;
    engine::Button *moneyBtn, *restartBtn, *backBtn;
    ResumeRewardView* resume = nullptr;
    engine::Button* resumeBtn = nullptr;
    engine::Text* time = nullptr;
    Framework::Views::BaseFloatValueView* progress = nullptr;
};

// Declared ahead because FlowOptions::more takes a FlowScene, while the FlowScene constructor
// takes a FlowOptions by value and so needs that type complete.
struct FlowScene;

struct FlowOptions {
    sdk::StoreReviewAnswer review = sdk::StoreReviewAnswer::Rate;
    // The menu is built and bound whatever this says. The flag picks how the first level starts:
    // through the menu's Play button when true, by a direct StartLevel call when false.
    bool menu = false;  // the main menu and the in-level panel, with their controller
    // More of the scene for what builds on the flows: makes its objects and adds its bindings.
    std::function<void(FlowScene&, di::Container&)> more;
};

// The constructor does the whole set-up in a fixed order: build the objects, bind them, resolve
// the controllers, bring the ads up, report the level as loaded and start it. A test body
// therefore begins inside a running level.
struct FlowScene : scenetest::GameSceneFixture {
    // levels, starter, bar and backup are set before Attach, as the bindings hand them out; panel,
    // win, loose, continues, tracker and coins come out of the container after it.
    GameLevelController* levels = nullptr;
    LevelStarter* starter = nullptr;
    LevelStepUIController* bar = nullptr;
    LevelStepBackupController* backup = nullptr;
    ChoosePanelController* panel = nullptr;
    GameWinController* win = nullptr;
    GameLooseController* loose = nullptr;
    LevelContinueTimer* continues = nullptr;
    StatisticTimeTracker* tracker = nullptr;
    CoinValueModel* coins = nullptr;
    WinScreen w;
    LooseScreen l;
    scenetest::MenuPieces menu;
    // Counted from backup->ResetAction, OnLevelRestarted and OnLoadStarted, in that order.
    int restores = 0, restarts = 0, loads = 0;

    // A rewarded video runs 2 s and one closed early ends after 1 s, so the 4 s that the
    // extra-reward tests wait after a press covers both.
    static sdk::SimulatedAdConfig Ads() {
        sdk::SimulatedAdConfig c;
        c.initDelay = 0.25f;
        c.loadDelay = 0.25f;
        c.rewardedLength = 2.0f;
        c.closeEarlyAfter = 1.0f;
        return c;
    }
    // Static because it runs in the base class initializer, before any member of FlowScene exists.
    static sdk::DesktopSdkOptions Options(const FlowOptions& o) {
        sdk::DesktopSdkOptions options;
        options.ads = Ads();
        options.reviewAnswer = o.review;
        return options;
    }

    explicit FlowScene(int level, int coinBalance = 0, FlowOptions o = {}) : GameSceneFixture(Options(o), kStep) {
        auto& levelsObject = Obj("GameLevelController");
        levelsObject.SetActive(false);  // its progress and events are used, nothing is loaded
        levels = &levelsObject.AddComponent<GameLevelController>();
        // Five covers the highest level the tests use, and a win on level 4 still has a level 5 to
        // store as current.
        levels->maxLevel = 5;
        // The content level and the shown level start out equal. A test that must tell them apart
        // changes fakeCurrentLevel afterwards, as the level report test does with 7 shown over
        // content level 2.
        levels->currentLevel = levels->fakeCurrentLevel = levels->maxOpenedLevel = level;
        // Everything below the current level counts as completed: level 3 gives 2, level 1 gives
        // 0.
        levels->maxCompletedLevel = level - 1;
        starter = &Obj("LevelStarter").AddComponent<LevelStarter>();
        auto& services = Obj("Services");
        backup = &services.AddComponent<LevelStepBackupController>();
        bar = &services.AddComponent<LevelStepUIController>();
        auto& panelRoot = Obj("ChoosePanel");
        auto* panelView = &panelRoot.AddComponent<ChoosePanelView>();
        panelView->visual = &Obj("Visual", &panelRoot, false);

        auto& winRoot = Obj("GameWinView");
        w.visual = &Obj("Visual", &winRoot, false);
        // Active itself but under the inactive visual, so activeSelf is true even while the screen
        // is hidden; only activeInHierarchy tells whether it is seen.
        w.preWin = &Obj("PreWin", w.visual);
        w.win = &Obj("Win", w.visual, false);
        w.next = &Btn("Next", w.win);
        w.back = &Btn("Back", w.win);
        w.shop = &Btn("Shop", w.win);
        w.shopNot = &Obj("ShopNot", &w.shop->gameObject(), false);
        w.reward_btn = &Btn("Reward", w.win);
        // offered starts active and used inactive, the state of a reward not yet taken; a paid
        // video swaps them.
        w.offered = &Obj("Offered", &w.reward_btn->gameObject());
        w.used = &Obj("Used", &w.reward_btn->gameObject(), false);
        w.attention = &Obj("Attention", &w.reward_btn->gameObject(), false);
        w.extra = &Obj("Value", &w.reward_btn->gameObject()).AddComponent<engine::Text>();
        w.reward = &Obj("RewardTxt", w.win).AddComponent<engine::Text>();
        w.view = &winRoot.AddComponent<GameWinView>();
        w.view->visual = w.visual;
        w.view->preWinState = w.preWin;
        w.view->winState = w.win;
        w.view->nextBtn = w.next;
        w.view->backBtn = w.back;
        w.view->shopBtn = w.shop;
        w.view->rewardBtn = w.reward_btn;
        w.view->shopNotView = w.shopNot;
        w.view->activateExtraRewardState = w.offered;
        w.view->deActivateExtraRewardState = w.used;
        w.view->extraRewardBtnAnimation = w.attention;
        w.view->extraRewardBtnValueTxt = w.extra;
        w.view->rewardTxt = w.reward;

        auto& looseRoot = Obj("GameLooseView");
        l.stage1 = &Obj("Stage1", &looseRoot, false);
        l.stage2 = &Obj("Stage2", &looseRoot, false);
        l.money = &Obj("Money", l.stage2);
        l.moneyBtn = &l.money->AddComponent<engine::Button>();
        // Starts hidden, unlike the money button: the timeline test expects it only at 3.0 s, 1.5
        // s after stage 2 appears.
        l.restart = &Obj("Restart", l.stage2, false);
        l.restartBtn = &l.restart->AddComponent<engine::Button>();
        l.backBtn = &Btn("Back", l.stage2);
        l.view = &looseRoot.AddComponent<GameLooseView>();
        l.view->visual1Stage = l.stage1;
        l.view->visual2Stage = l.stage2;
        l.view->resumeMoneyBtnObject = l.money;
        l.view->resumeMoneyBtn = l.moneyBtn;
        l.view->restartBtnObject = l.restart;
        l.view->restartBtn = l.restartBtn;
        l.view->backBtn = l.backBtn;
        // Sits under stage 2 but has its own active state, which the tests check separately:
        // hiding the stage alone would leave activeSelf true here.
        auto& resumeObject = Obj("Resume", l.stage2, false);
        l.resumeBtn = &Btn("ResumeBtn", &resumeObject);
        l.time = &Obj("Time", &resumeObject).AddComponent<engine::Text>();
        l.progress = &Obj("Progress", &resumeObject).AddComponent<Framework::Views::BaseFloatValueView>();
        l.resume = &resumeObject.AddComponent<ResumeRewardView>();
        l.resume->resumeBtn = l.resumeBtn;
        l.resume->timeTxt = l.time;
        l.resume->baseFloatValueView = l.progress;

        auto& sender = Obj("StatisticSender");
        sender.AddComponent<StatisticSender>();

        // The win and loss flows ask for the menu, its panel and the shop: every scene holds them.
        menu.Build(objects);
        // Objects built above are bound as instances, and the container makes the rest. The
        // options are captured by copy, so the lambda does not depend on the constructor's
        // parameter.
        Attach([this, panelView, o](di::Container& c) {
            c.BindInstance<GameLevelController>(levels);
            c.BindInstance<LevelStarter>(starter);
            c.BindInstance<LevelStepBackupController>(backup);
            c.BindInstance<LevelStepUIController>(bar);
            c.BindInstance<ChoosePanelView>(panelView);
            c.BindInstance<GameWinView>(w.view);
            c.BindInstance<GameLooseView>(l.view);
            c.BindInstance<ResumeRewardView>(l.resume);
            c.BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
            c.BindNewComponent<TessalAnalytics>();
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindNewComponent<StatisticTimeTracker>();
            // Bound under the base type, which is also the type the constructor resolves below to
            // start the ads.
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, AppLovinAdSystem>();
            c.BindNewComponent<ChoosePanelController>();
            c.BindNewComponent<LevelStartCounter>();
            c.BindNewComponent<GameWinController>();
            c.BindNewComponent<ResumeRewardController>();
            c.BindNewComponent<LevelContinueTimer>();
            c.BindNewComponent<GameLooseController>();
            menu.Bind(c);
            // Runs after the scene's own bindings. The scene objects and the menu exist by now,
            // but win, loose, panel, continues, tracker and coins are still null.
            if (o.more) o.more(*this, c);
        });
        // The this-> is needed: the new variable hides the method of the same name within its own
        // initializer.
        auto& container = this->container();
        win = &container.Resolve<GameWinController>();
        loose = &container.Resolve<GameLooseController>();
        panel = &container.Resolve<ChoosePanelController>();
        continues = &container.Resolve<LevelContinueTimer>();
        tracker = &container.Resolve<StatisticTimeTracker>();
        coins = &container.Resolve<CoinValueModel>();
        coins->Load();
        // Set after Load, so the balance is the one the test asked for: 349 plus the 50 of a win
        // gives the 399 that the shop marker test expects.
        coins->SetCurrentValue(coinBalance);
        // Four frames: the win tests still find the pre-win state at 0.5 s and the win state by
        // 1.5 s.
        win->winstateTimeInSec = 1.0f;
        Frames(1);
        // The tests compare these counters with absolute numbers, so the set-up steps that follow
        // must raise none of the three events.
        backup->ResetAction.Add([this] { ++restores; });
        levels->OnLevelRestarted().Add([this] { ++restarts; });
        levels->OnLoadStarted().Add([this] { ++loads; });
        auto& ads = container.Resolve<Framework::Managers::Ads::BaseAdSystem>();
        ads.loadAdEnableStatus();
        ads.Init();
        Seconds(6.0f);  // the network is up and both ads are loaded (the first loads retry)
        // Comes after the 6 s wait because each load starts the play time again; the other way
        // round, those seconds would count as play. It also reports a level start, so a test that
        // invokes it once more finds two.
        levels->OnLoadFinished().Invoke();
        // The player's Play on the menu over a level beyond the first; the first starts by itself.
        if (o.menu) {
            if (menu.MenuShown()) menu.menu->playBtn->onClick.Invoke();
        } else {
            starter->StartLevel();
        }
        // One more step passes after the start, and a test's own waits count from here.
        Frames(1);
    }
};

}  // namespace flowtest
