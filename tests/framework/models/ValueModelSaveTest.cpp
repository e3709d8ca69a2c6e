// A value model keeps its current value and its ceiling in one commit: a kill between two
// commits would leave a balance stored without the ceiling that bounds it.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "../../support/WalCommits.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Models/ValueModelBaseLong.h"
#include "platform/prefs/PrefsStore.h"

namespace {

TEST(ValueModelSave, CurrentAndMaxAreOneCommit) {
    testsupport::TempDir dir;
    auto file = engine::PrefsStore::FileIn(dir.path());
    engine::PrefsStore store(file);
    CoinValueModel coins;
    coins.Init();
    coins.AddValue(50);
    int before = testsupport::CommitsInLog(file);
    coins.Save();
    EXPECT_EQ(testsupport::CommitsInLog(file), before + 1);
    EXPECT_EQ(store.GetInt("currentcoinValue"), 50);
    EXPECT_EQ(store.GetInt("maxcoinValue"), 300000);

    ValueModelBaseLong gems;
    gems.Init("gems", 5, 99);
    before = testsupport::CommitsInLog(file);
    gems.Save();
    EXPECT_EQ(testsupport::CommitsInLog(file), before + 1);
    EXPECT_EQ(store.GetString("currentgems"), "5");
    EXPECT_EQ(store.GetString("maxgems"), "99");
}

}  // namespace
