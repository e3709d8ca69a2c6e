// What every build's HTTP must answer alike, whatever carries the bytes: the allowlist, the
// refusals before anything is sent, the size bound, the range resume and the messages of each.
// It runs in the desktop build and, under node, in the web build (file:// addresses only).
#include <gtest/gtest.h>

#include <optional>

#include "../../support/PumpUntil.h"
#include "../../support/TempDir.h"
#include "platform/net/Http.h"

using engine::net::Http;
using engine::net::HttpErrorKind;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testsupport::Fetch;

namespace {

struct AllowCase {
    std::string url;
    bool allowed;
};

TEST(HttpRules, OnlyAddressesUnderTheSettingsPrefixesAreAllowed) {
    // Three kinds of prefix: one ending in a slash opens a folder, one without opens just that
    // file, so probe.json.bak stays out. The empty one must open nothing, although every address
    // begins with an empty string.
    Http http({"http://127.0.0.1:8080/content/", "file:///opt/game/probe.json", ""});
    const AllowCase cases[] = {
        {"http://127.0.0.1:8080/content/manifest.json", true},
        {"http://127.0.0.1:8080/content/levels/a-b_c.tar.gz", true},
        {"file:///opt/game/probe.json", true},
        {"http://127.0.0.1:8080/content/../secret", false},
        {"http://127.0.0.1:8080/content/a/./b", false},
        {"http://127.0.0.1:8080/content/%2e%2e/secret", false},
        {"http://127.0.0.1:8080/content/a?x=1", false},
        {"http://127.0.0.1:8080/contents/x", false},
        {"http://127.0.0.1:8080/", false},
        {"http://127.0.0.1:80801/content/x", false},
        {"file:///opt/game/probe.json.bak", false},
        {"file:///opt/game/probe.jsonx", false},
        {"http://example.com/", false},
        {"", false},
    };
    // Beyond the prefix, the part that follows must be plain: dot segments, percent escapes and
    // queries are refused even under an allowed folder.
    for (const auto& c : cases) EXPECT_EQ(http.Allowed(c.url), c.allowed) << c.url;
}

// Each failure the game may log or show, with the kind and the words it carries in both builds.
struct RefusalCase {
    std::string name;
    bool offline;
    bool outsidePrefix;
    std::uint64_t maxBody;
    // Sends the download into a folder that does not exist, so the file cannot be opened.
    bool unwritableFile;
    HttpErrorKind kind;
    std::string message;  // after "ADDRESS: "
};

class HttpRefusals : public ::testing::TestWithParam<RefusalCase> {};

// One allowed file of 4000 bytes serves the whole table; each case changes one or two conditions
// around it. The message is checked in full, as the address, a colon and the words of the case.
TEST_P(HttpRefusals, EachHasItsKindAndMessage) {
    const RefusalCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "levels.json", std::string(4000, 'a'));
    std::string prefix = "file://" + dir.path().string() + "/";
    Http http({prefix});
    http.SetOffline(c.offline);
    HttpRequest request{c.outsidePrefix ? "file:///etc/hostname" : prefix + "levels.json"};
    request.maxBodyBytes = c.maxBody;
    if (c.unwritableFile) request.toFile = dir / "no-such-folder" / "levels.part";
    int calls = 0;
    std::optional<HttpResponse> got;
    // The callback writes to locals by reference, so it must run while this test is still in
    // scope; the pumping below sees to that.
    http.Send(request, [&](const HttpResponse& r) {
        ++calls;
        got = r;
    });
    EXPECT_EQ(calls, 0) << "even a refusal answers from Pump, never inside Send";
    EXPECT_TRUE(testsupport::PumpUntil(http, [&] { return got.has_value(); }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, c.kind) << got->message;
    std::string message = c.message;
    // The temporary path is known only at run time, so it is added here and the table holds just
    // the words before it.
    if (c.unwritableFile) message += (dir / "no-such-folder" / "levels.part").string();
    EXPECT_EQ(got->message, request.url + ": " + message);
    EXPECT_TRUE(got->body.empty()) << "a failed answer hands over no body";
    // One more pump shows that the answer is given once and not repeated.
    http.Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.Pending(), 0u);
}

// The case with both conditions set fixes the order of the checks: offline is reported before the
// allowlist is consulted. 3999 is one byte less than the file, the smallest excess that must fail,
// while 1 << 20 leaves ample room.
INSTANTIATE_TEST_SUITE_P(
    Causes, HttpRefusals,
    ::testing::Values(
        RefusalCase{"offline", true, false, 1 << 20, false, HttpErrorKind::Refused, "offline"},
        RefusalCase{"offlineBeatsTheAllowlist", true, true, 1 << 20, false, HttpErrorKind::Refused, "offline"},
        RefusalCase{"outsideThePrefixes", false, true, 1 << 20, false, HttpErrorKind::NotAllowed,
                    "not under an address of the build settings"},
        RefusalCase{"longerThanAsked", false, false, 3999, false, HttpErrorKind::TooLarge,
                    "the answer is longer than 3999 bytes"},
        RefusalCase{"fileNotWritable", false, false, 1 << 20, true, HttpErrorKind::Cut,
                    "the download could not be written to "}),
    [](const auto& info) { return info.param.name; });

TEST(HttpRules, AnAnswerOfExactlyTheBoundIsWhole) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "m.json", std::string(4000, 'b'));
    std::string prefix = "file://" + dir.path().string() + "/";
    Http http({prefix});
    HttpRequest request{prefix + "m.json"};
    // The bound is inclusive: 4000 bytes pass at 4000, where the refusal table has them fail at
    // 3999.
    request.maxBodyBytes = 4000;
    auto got = Fetch(http, request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, HttpErrorKind::None) << got->message;
    EXPECT_EQ(got->body, std::string(4000, 'b'));
    EXPECT_EQ(got->bytes, 4000u);
    EXPECT_EQ(got->message, request.url + ": 4000 bytes");
}

TEST(HttpRules, AResumedDownloadAppendsOnlyTheRest) {
    testsupport::TempDir dir;
    std::string body;
    // The alphabet repeats every 26 bytes and 1234 leaves a remainder of 12, so the rest begins at
    // 'm'. Appending from the start of the body instead would break the pattern as well as the
    // length.
    for (int i = 0; i < 5000; ++i) body.push_back(static_cast<char>('a' + i % 26));
    testsupport::WriteFile(dir / "big.tar.gz", body);
    testsupport::WriteFile(dir / "big.part", body.substr(0, 1234));
    std::string prefix = "file://" + dir.path().string() + "/";
    Http http({prefix});
    HttpRequest request{prefix + "big.tar.gz"};
    // Must equal the number of bytes already in the file, since the rest is appended at its end.
    request.rangeFrom = 1234;
    request.toFile = dir / "big.part";
    auto got = Fetch(http, request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, HttpErrorKind::None) << got->message;
    // Counts only what this request carried: 5000 - 1234 = 3766.
    EXPECT_EQ(got->bytes, body.size() - 1234);
    EXPECT_TRUE(got->body.empty()) << "what goes to the file is not handed over too";
    EXPECT_EQ(testsupport::ReadFile(dir / "big.part"), body);
}

TEST(HttpRules, ACancelledRequestNeverAnswersAndOthersStillDo) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "a.json", "{}");
    std::string prefix = "file://" + dir.path().string() + "/";
    Http http({prefix});
    bool cancelledRan = false;
    auto id = http.Send({prefix + "a.json"}, [&](const HttpResponse&) { cancelledRan = true; });
    // This address is outside the prefix, so its answer is a refusal that waits for Pump;
    // cancelling must drop that answer too.
    auto refused = http.Send({"file:///elsewhere"}, [&](const HttpResponse&) { cancelledRan = true; });
    http.Cancel(id);
    http.Cancel(refused);
    // Both leave the pending count at once, without a pump.
    EXPECT_EQ(http.Pending(), 0u);
    // The same Http goes on serving after the cancellations.
    auto got = Fetch(http, {prefix + "a.json"});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, "{}");
    // Gives a late answer of the cancelled requests one more chance to show itself.
    http.Pump();
    EXPECT_FALSE(cancelledRan);
}

}  // namespace
