// The A/B answer: its strict reader, the copy kept for offline starts, the fetch from the content
// server over file:// and the build settings' values that win over any answer.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../../support/TempDir.h"
#include "platform/net/Http.h"
#include "platform/sdk/AbAssignment.h"
#include "platform/sdk/RemoteAbAssignments.h"

using namespace sdk;

namespace {

struct ParseCase {
    const char* name;
    std::string bytes;
    bool accepted;
    const char* why;  // a part of the refusal
};
class AbAnswerReader : public ::testing::TestWithParam<ParseCase> {};
TEST_P(AbAnswerReader, AcceptsTwoPlainIdsAndNothingElse) {
    const auto& c = GetParam();
    std::string why;
    auto a = AbAssignment::Parse(c.bytes, &why);
    EXPECT_EQ(a.has_value(), c.accepted) << why;
    if (!c.accepted) {
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, AbAnswerReader,
    ::testing::Values(
        ParseCase{"Plain", R"({"abTestId": "remove_base", "abVariantId": "b"})", true, ""},
        ParseCase{"BothEmpty", R"({"abTestId": "", "abVariantId": ""})", true, ""},
        ParseCase{"Punctuation", R"({"abTestId": "t-1.x:y", "abVariantId": "v_2"})", true, ""},
        ParseCase{"LongestId", R"({"abTestId": ")" + std::string(256, 'a') + R"(", "abVariantId": "b"})", true, ""},
        ParseCase{"IdTooLong", R"({"abTestId": ")" + std::string(257, 'a') + R"(", "abVariantId": "b"})", false,
                  "longer than 256"},
        ParseCase{"TooLarge", std::string(4097, ' '), false, "more than 4096 bytes"},
        ParseCase{"NotJson", "{\"abTestId\": ", false, "not JSON"},
        ParseCase{"Array", "[]", false, "not a JSON object"},
        ParseCase{"MissingVariant", R"({"abTestId": "a"})", false, "no \"abVariantId\""},
        ParseCase{"NumberId", R"({"abTestId": 5, "abVariantId": "b"})", false, "not a text"},
        ParseCase{"ExtraMember", R"({"abTestId": "a", "abVariantId": "b", "x": 1})", false, "a member other"},
        ParseCase{"Blank", R"({"abTestId": "a b", "abVariantId": "b"})", false, "character outside"},
        ParseCase{"ControlCharacter", "{\"abTestId\": \"a\\u0001\", \"abVariantId\": \"b\"}", false,
                  "character outside"},
        ParseCase{"DeepNesting", std::string(2000, '[') + std::string(2000, ']'), false, "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbAnswerReader, ReadsBackWhatItWrites) {
    AbAssignment a{"bg_sound", "yes"};
    EXPECT_EQ(AbAssignment::Parse(a.ToJson()), a);
}

// A product analytics layer, the data dir and a content server folder read over file://.
struct AbWorld {
    testsupport::TempDir dir;
    EventJournal journal{std::filesystem::path()};
    DesktopProductAnalytics product{journal, "", ""};
    int updates = 0;
    engine::Subscription watch = product.remoteConfigurationUpdated.Subscribe([this] { ++updates; });

    std::filesystem::path data() const { return dir / "data"; }
    std::filesystem::path server() const { return dir / "server"; }
    std::string address() const { return "file://" + server().string() + "/"; }
    AbWorld() {
        std::filesystem::create_directories(data());
        std::filesystem::create_directories(server());
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST(RemoteAbAssignments, AnOfflineStartUsesTheKeptAnswer) {
    AbWorld w;
    AbWorld::Write(w.data() / RemoteAbAssignments::kFileName, AbAssignment{"kept", "k"}.ToJson());
    RemoteAbAssignments remote(w.product, w.data(), {});
    remote.Start("");
    EXPECT_EQ(w.product.GetABTestingId(), "kept");
    EXPECT_EQ(w.product.GetABTestingVariantId(), "k");
    EXPECT_EQ(w.updates, 1);
}

TEST(RemoteAbAssignments, NonEmptyBuildSettingsWinOverTheAnswer) {
    AbWorld w;
    AbWorld::Write(w.data() / RemoteAbAssignments::kFileName, AbAssignment{"kept", "k"}.ToJson());
    RemoteAbAssignments remote(w.product, w.data(), AbAssignment{"forced", ""});
    remote.Start("");
    EXPECT_EQ(w.product.GetABTestingId(), "forced");
    EXPECT_EQ(w.product.GetABTestingVariantId(), "k");
}

// A kept file the reader refuses is moved aside, logged, and the start goes on without it.
TEST(RemoteAbAssignments, ADamagedKeptAnswerIsKeptAsideAndIgnored) {
    AbWorld w;
    AbWorld::Write(w.data() / RemoteAbAssignments::kFileName, "{\"abTestId\": 1}");
    RemoteAbAssignments remote(w.product, w.data(), {});
    remote.Start("");
    EXPECT_EQ(w.updates, 0);
    EXPECT_FALSE(std::filesystem::exists(w.data() / RemoteAbAssignments::kFileName));
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(w.data()))
        if (e.path().filename().string().starts_with(std::string(RemoteAbAssignments::kFileName) + ".damaged-")) ++aside;
    EXPECT_EQ(aside, 1);
}

// Delivers what the HTTP layer's worker has finished, waiting for it a bounded time.
void Settle(engine::net::Http& http) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http.Pending() > 0 && std::chrono::steady_clock::now() < until) {
        http.Pump();
        if (http.Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A new answer from the server replaces the kept one, is announced, and is what the next
// offline start uses; the same answer again announces nothing.
TEST(RemoteAbAssignments, ANewAnswerIsKeptAndAnnounced) {
    AbWorld w;
    engine::net::Http http({w.address()});
    AbWorld::Write(w.data() / RemoteAbAssignments::kFileName, AbAssignment{"old", "a"}.ToJson());
    AbWorld::Write(w.server() / RemoteAbAssignments::kServerPath, AbAssignment{"new", "b"}.ToJson());
    {
        RemoteAbAssignments remote(w.product, w.data(), {});
        remote.Start(w.address());
        EXPECT_EQ(w.product.GetABTestingId(), "old");
        Settle(http);
        EXPECT_EQ(w.product.GetABTestingId(), "new");
        EXPECT_EQ(w.product.GetABTestingVariantId(), "b");
        EXPECT_EQ(w.updates, 2);
    }
    {
        RemoteAbAssignments again(w.product, w.data(), {});
        again.Start(w.address());
        Settle(http);
        EXPECT_EQ(w.updates, 3);  // the kept answer only: the server said nothing new
    }
    AbWorld fresh;
    RemoteAbAssignments offline(fresh.product, fresh.data(), {});
    std::filesystem::copy_file(w.data() / RemoteAbAssignments::kFileName, fresh.data() / RemoteAbAssignments::kFileName);
    offline.Start("");
    EXPECT_EQ(fresh.product.GetABTestingId(), "new");
}

// An answer the reader refuses changes nothing and is not kept.
TEST(RemoteAbAssignments, ARefusedAnswerChangesNothing) {
    AbWorld w;
    engine::net::Http http({w.address()});
    AbWorld::Write(w.server() / RemoteAbAssignments::kServerPath, "{\"abTestId\": \"x y\", \"abVariantId\": \"\"}");
    RemoteAbAssignments remote(w.product, w.data(), {});
    remote.Start(w.address());
    Settle(http);
    EXPECT_EQ(w.updates, 0);
    EXPECT_EQ(w.product.GetABTestingId(), "");
    EXPECT_FALSE(std::filesystem::exists(w.data() / RemoteAbAssignments::kFileName));
}

}  // namespace
