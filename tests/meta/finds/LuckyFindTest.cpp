// Two finds of one level and the lucky-find window over the game scene's coin balance, ad system
// and statistic controller: declining brings every find back, a watched video pays and keeps the
// tapped find gone, and the lose-it button waits its time after each opening.
#include <gtest/gtest.h>

#include <memory>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/finds/LuckyFindController.h"
#include "meta/finds/LuckyFindShower.h"
#include "meta/finds/LuckyFindView.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/analytics/TessalAnalytics.h"
#include "../../support/GameSceneFixture.h"
#include "../../support/ReportSystems.h"

namespace {

struct FindScene : scenetest::GameSceneFixture {
    LuckyFindView* view = nullptr;
    LuckyFindController* controller = nullptr;
    CoinValueModel* coins = nullptr;
    LuckyFindShower* finds[2] = {};
    std::shared_ptr<engine::Sprite> pictures[2] = {engine::Sprite::Create("balloon", 8, 8), engine::Sprite::Create("bucket", 8, 8)};

    static sdk::DesktopSdkOptions Options() {
        sdk::DesktopSdkOptions options;
        options.ads.initDelay = 0.25f;
        options.ads.loadDelay = 0.25f;
        options.ads.rewardedLength = 2.0f;
        options.ads.closeEarlyAfter = 1.0f;
        return options;
    }

    FindScene() : GameSceneFixture(Options()) {
        auto& root = Obj("LuckyFindView");
        view = &root.AddComponent<LuckyFindView>();
        view->visual = &Obj("Visual", &root, false);
        view->getButton = &Btn("Get", view->visual.get());
        view->looseItButton = &Btn("LooseIt", view->visual.get());
        view->giftIconSlot = &Obj("Icon", view->visual.get()).AddComponent<engine::Image>();
        for (int i = 0; i < 2; ++i) {
            auto& find = Obj("Find");
            finds[i] = &find.AddComponent<LuckyFindShower>();
            Obj("Picture", &find).AddComponent<engine::SpriteRenderer>().sprite = pictures[i];
        }
        Attach([this](di::Container& c) {
            c.BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
            c.BindNewComponent<TessalAnalytics>();
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, AppLovinAdSystem>();
            c.BindInstance<LuckyFindView>(view);
            c.BindNewComponent<LuckyFindController>();
        });
        coins = &container().Resolve<CoinValueModel>();
        controller = &container().Resolve<LuckyFindController>();
        scenetest::RegisterReportSystems(container().Resolve<Framework::Managers::Statistics::StatisticSystemController>());
        auto& ads = container().Resolve<Framework::Managers::Ads::BaseAdSystem>();
        ads.loadAdEnableStatus();
        ads.Init();
        Seconds(3.0f);  // the network is up and the rewarded video loaded
    }

    bool Open() const { return view->visual->activeSelf(); }
    bool LooseItShown() const { return view->looseItButton->gameObject().activeSelf(); }
    bool Shown(int i) const { return finds[i]->gameObject().activeSelf(); }
    void Tap(int i) {
        finds[i]->OnMouseDown();
        Frames(1);
    }
};

// Declined after its two seconds: both finds are back, nothing is paid or reported as a reward.
TEST(LuckyFind, DecliningBringsEveryFindBack) {
    FindScene s;
    s.Tap(1);
    ASSERT_TRUE(s.Open());
    EXPECT_FALSE(s.Shown(1));
    EXPECT_EQ(s.view->giftIconSlot->sprite, s.pictures[1]);
    s.finds[0]->gameObject().SetActive(false);  // a find already taken away stays subscribed
    s.Seconds(2.25f);
    ASSERT_TRUE(s.LooseItShown());
    s.view->looseItButton->onClick.Invoke();
    EXPECT_FALSE(s.Open());
    EXPECT_TRUE(s.Shown(0));
    EXPECT_TRUE(s.Shown(1));
    EXPECT_EQ(s.coins->CurrentValue(), 0);
    EXPECT_EQ(s.Count("product", "REWARD: LUCKY FIND"), 0);
}

// A finished video pays 300 (the balance's change event fires), stores them at once, reports in
// order, closes the window and leaves the tapped find gone.
TEST(LuckyFind, AWatchedVideoPaysAndStoresTheCoins) {
    FindScene s;
    int changes = 0;
    auto sub = s.coins->OnValueChanged.Subscribe([&] { ++changes; });
    s.Tap(0);
    s.Network().ScriptNext(sdk::AdKind::Rewarded, sdk::AdOutcome::Finish);
    s.view->getButton->onClick.Invoke();
    s.Seconds(3);
    EXPECT_EQ(s.coins->CurrentValue(), 300);
    EXPECT_GE(changes, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentcoinValue", -1), 300);
    auto reports = s.Reports("product");
    std::vector<std::string> rewards;
    for (auto& r : reports)
        if (r.rfind("REWARD", 0) == 0) rewards.push_back(r);
    EXPECT_EQ(rewards, (std::vector<std::string>{"REWARD START", "REWARD: LUCKY FIND", "REWARD FINISH"}));
    EXPECT_FALSE(s.Open());
    EXPECT_FALSE(s.Shown(0));
    EXPECT_TRUE(s.Shown(1));
}

// A video closed early pays nothing, and neither does a late finish report of it once the player
// has let the find go: the window that asked for it is closed.
TEST(LuckyFind, ALateFinishAfterLettingItGoPaysNothing) {
    FindScene s;
    s.Tap(0);
    s.Network().ScriptNext(sdk::AdKind::Rewarded, sdk::AdOutcome::CloseEarly);
    s.view->getButton->onClick.Invoke();
    s.Seconds(3);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.LooseItShown());
    s.view->looseItButton->onClick.Invoke();
    s.controller->OnRewardedVideoFinished(1, "coins");
    EXPECT_EQ(s.coins->CurrentValue(), 0);
    EXPECT_EQ(s.Count("product", "REWARD: LUCKY FIND"), 0);
    EXPECT_TRUE(s.Shown(0));
}

// The lose-it button is hidden for two seconds after each opening, also when a video closed the
// window early and the other find opens it again before the first wait is over.
TEST(LuckyFind, TheLoseItButtonWaitsAfterEachOpening) {
    FindScene s;
    s.Tap(0);
    s.Seconds(1.5f);
    EXPECT_FALSE(s.LooseItShown());
    s.controller->Hide();
    s.Tap(1);
    s.Seconds(1.0f);
    EXPECT_FALSE(s.LooseItShown());
    s.Seconds(1.25f);
    EXPECT_TRUE(s.LooseItShown());
}

}  // namespace
