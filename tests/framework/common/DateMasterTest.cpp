// Time stamps and duration texts, with the clock set by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../../support/TempDir.h"
#include "framework/Common/DateMaster.h"
#include "framework/Common/Exceptions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

using Framework::Common::DateMaster;
using Framework::Common::DateTime;
using Framework::Common::Ticks;

namespace {

// Replaces DateMaster's clock for as long as it lives and puts the default one back when it goes.
// The lambda holds this object's address and reads now at each call, so a test moves time by
// changing the field. Two of them must not overlap, since the first to be destroyed would reset
// the clock under the other.
struct FixedClock {
    DateTime now;
    explicit FixedClock(DateTime t) : now(t) {
        DateMaster::SetClock([this] { return now; });
    }
    ~FixedClock() { DateMaster::ResetClock(); }
};

struct SpanVector {
    std::string name;
    nlohmann::json data;
};

// Runs while the tests are being registered, before the first one starts; a file that is missing
// or not valid JSON makes parse throw there.
std::vector<SpanVector> LoadSpans() {
    std::ifstream in(std::string(CROSSROADS_VECTORS_DIR) + "/text-formats.json");
    auto all = nlohmann::json::parse(in);
    std::vector<SpanVector> cases;
    int i = 0;
    for (const auto& v : all["timeSpan"]) cases.push_back({"timeSpan" + std::to_string(i++), v});
    return cases;
}

class TimeSpanVector : public ::testing::TestWithParam<SpanVector> {};

TEST_P(TimeSpanVector, TextsMatchTheRuntime) {
    const auto& v = GetParam().data;
    Ticks span(v["ticks"].get<std::int64_t>());
    EXPECT_EQ(DateMaster::ToCustomString(span), v["toCustomString"].get<std::string>()) << v["source"];
    EXPECT_EQ(DateMaster::GetFormatedTimeSpan(span), v["getFormatedTimeSpan"].get<std::string>()) << v["source"];
}

INSTANTIATE_TEST_SUITE_P(Net, TimeSpanVector, ::testing::ValuesIn(LoadSpans()),
                         [](const auto& info) { return info.param.name; });

TEST(DateMaster, NowSecondsCountsFromTheFirstOfJanuary2014) {
    {
        FixedClock clock(DateMaster::Make(2014, 1, 1, 0, 1, 30));
        EXPECT_EQ(DateMaster::NowSeconds(), 90);
        // A tick is 100 ns, so 10,000,000 ticks would make the count 91 and one less must leave it
        // at 90.
        clock.now += Ticks(9'999'999);  // 0.9999999 s more still truncates
        EXPECT_EQ(DateMaster::NowSeconds(), 90);
    }
    // Times before the epoch count downwards and are not clamped to zero.
    FixedClock before(DateMaster::Make(2013, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateMaster::NowSeconds(), -1);
}

TEST(DateMaster, SystemClockIsLocalWallTime) {
    // Read before Now(), so the difference cannot be negative; the upper bound of 2 leaves room
    // for a slow run.
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    auto expected = DateMaster::Make(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec);
    auto diff = std::chrono::duration_cast<std::chrono::seconds>(DateMaster::Now() - expected).count();
    EXPECT_GE(diff, 0);
    EXPECT_LE(diff, 2);
}

TEST(DateMaster, SavedDateComesBackAndAMissingOneIsNow) {
    testsupport::TempDir dir;
    // DateMaster is never handed this store, yet what it saves is read back from here, so the
    // store must exist before the first save.
    engine::PrefsStore store(engine::PrefsStore::FileIn(dir.path()));
    FixedClock clock(DateMaster::Make(2024, 2, 29, 13, 14, 15) + Ticks(1234567));
    // The 42 ticks show that the stored text keeps the time down to a single tick, not just to the
    // second.
    auto stamp = DateMaster::Make(2020, 7, 1, 8, 0, 0) + Ticks(42);
    DateMaster::SaveDate(stamp, "when");
    EXPECT_EQ(store.TypeOf("when"), engine::PrefType::String);
    EXPECT_EQ(DateMaster::GetDate("when"), stamp);
    EXPECT_EQ(DateMaster::GetDate("never"), clock.now);
    EXPECT_EQ(DateMaster::GetDifference(clock.now - std::chrono::seconds(90)), std::chrono::seconds(90));
    // The fallback to the current time covers only an absent key; text that is present but not a
    // date throws.
    store.SetString("broken", "yesterday");
    EXPECT_THROW(DateMaster::GetDate("broken"), Framework::Common::FormatException);
}

}  // namespace
