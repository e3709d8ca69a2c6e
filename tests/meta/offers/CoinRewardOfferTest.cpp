// The coin offer as the shop opens it for a price out of reach: a watched video pays and closes
// it, a video closed early or the close button leave the coins as they were.
#include <gtest/gtest.h>

#include "../shop/ShopScene.h"

namespace {

using shoptest::ShopScene;

// Coins 50, a price of 100: the offer shows 200; the finished video leaves 250, stored at once,
// closes the offer and turns the price white, and the next press buys.
TEST(CoinRewardOffer, AWatchedVideoPaysAndTheElementCanBeBought) {
    ShopScene s(50);
    s.coins->Save();
    s.Press("cap");
    ASSERT_TRUE(s.offerView->visual->activeSelf());
    EXPECT_EQ(s.offerView->coinTxt->text, "200");
    s.Network().ScriptNext(sdk::AdKind::Rewarded, sdk::AdOutcome::Finish);
    s.offerView->getButton->onClick.Invoke();
    s.Seconds(3);
    EXPECT_EQ(s.coins->CurrentValue(), 250);
    EXPECT_EQ(ShopScene::Stored("currentcoinValue"), 250);
    EXPECT_FALSE(s.offerView->visual->activeSelf());
    EXPECT_EQ(s.Cell("cap")->buyState->priceText->color, ShopItemBuyState::kAffordable);
    for (const char* e : {"REWARD START", "REWARD: GET COIN FROM SHOP", "REWARD FINISH"})
        EXPECT_EQ(s.Count("product", e), 1) << e;
    s.Press("cap");
    EXPECT_EQ(s.coins->CurrentValue(), 150);
    EXPECT_EQ(s.Worn(shoptest::Slot::HAT), "cap");
}

// A finish reported twice for one video pays once.
TEST(CoinRewardOffer, AFinishReportedTwicePaysOnce) {
    ShopScene s(50);
    s.Press("cap");
    s.Network().ScriptNext(sdk::AdKind::Rewarded, sdk::AdOutcome::Finish);
    s.offerView->getButton->onClick.Invoke();
    s.Seconds(3);
    ASSERT_EQ(s.coins->CurrentValue(), 250);
    s.offer->OnRewardedVideoFinished(200, "coins");
    EXPECT_EQ(s.coins->CurrentValue(), 250);
    EXPECT_EQ(s.Count("product", "REWARD: GET COIN FROM SHOP"), 1);
}

// Closed before its end the video pays nothing and the offer stays; its close button closes it.
TEST(CoinRewardOffer, AVideoClosedEarlyPaysNothing) {
    ShopScene s(50);
    s.Press("cap");
    s.Network().ScriptNext(sdk::AdKind::Rewarded, sdk::AdOutcome::CloseEarly);
    s.offerView->getButton->onClick.Invoke();
    s.Seconds(3);
    EXPECT_EQ(s.coins->CurrentValue(), 50);
    EXPECT_TRUE(s.offerView->visual->activeSelf());
    EXPECT_EQ(s.Count("product", "REWARD FINISH"), 0);
    s.offerView->closeButton->onClick.Invoke();
    EXPECT_FALSE(s.offerView->visual->activeSelf());
    EXPECT_EQ(s.coins->CurrentValue(), 50);
}

}  // namespace
