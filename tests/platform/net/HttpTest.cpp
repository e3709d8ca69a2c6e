#include <gtest/gtest.h>

#include <optional>

#include "../../support/FaultServer.h"
#include "../../support/PumpUntil.h"
#include "../../support/TempDir.h"
#include "platform/net/Http.h"

using engine::net::Http;
using engine::net::HttpErrorKind;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testsupport::FaultServer;
using testsupport::Fetch;

namespace {

// A port nothing listens on: bound, then closed again.
std::string DeadAddress() {
    FaultServer server;
    return server.Address();
}

struct ErrorCase {
    std::string name;
    FaultServer::Rule rule;
    bool offline;
    bool outsidePrefix;
    std::uint64_t maxBody;
    HttpErrorKind expected;
};

class HttpErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(HttpErrors, EachFailureHasItsKind) {
    const auto& c = GetParam();
    FaultServer server;
    server.Put("file", std::string(4000, 'a'));
    server.SetRule("file", c.rule);
    Http http({server.Address()});
    http.SetOffline(c.offline);
    HttpRequest request{c.outsidePrefix ? "http://127.0.0.2:1/file" : server.Address() + "file"};
    request.stallTimeout = std::chrono::milliseconds(300);
    request.maxBodyBytes = c.maxBody;
    auto got = Fetch(http, request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, c.expected) << got->message;
    if (c.expected != HttpErrorKind::None) {
        EXPECT_FALSE(got->message.empty());
        EXPECT_TRUE(got->body.empty()) << "a failed answer hands over no partial body";
    } else {
        EXPECT_EQ(got->body, std::string(4000, 'a'));
        EXPECT_EQ(got->status, 200);
    }
}

using Fault = FaultServer::Fault;
INSTANTIATE_TEST_SUITE_P(
    Kinds, HttpErrors,
    ::testing::Values(ErrorCase{"plain", {}, false, false, 1 << 20, HttpErrorKind::None},
                      ErrorCase{"status500", {Fault::Status500}, false, false, 1 << 20, HttpErrorKind::BadStatus},
                      ErrorCase{"cutMidFile", {Fault::CutAfter, 1000}, false, false, 1 << 20, HttpErrorKind::Cut},
                      ErrorCase{"stalled", {Fault::Stall, 1000}, false, false, 1 << 20, HttpErrorKind::TimedOut},
                      ErrorCase{"longerThanAsked", {}, false, false, 3999, HttpErrorKind::TooLarge},
                      ErrorCase{"offline", {}, true, false, 1 << 20, HttpErrorKind::Refused},
                      ErrorCase{"notAllowed", {}, false, true, 1 << 20, HttpErrorKind::NotAllowed}),
    [](const auto& info) { return info.param.name; });

TEST(Http, NothingListeningIsRefused) {
    std::string address = DeadAddress();
    Http http({address});
    auto got = Fetch(http, {address + "file"});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, HttpErrorKind::Refused) << got->message;
}

TEST(Http, CallbacksRunOnlyFromPumpNeverInsideSend) {
    FaultServer server;
    server.Put("a", "x");
    Http http({server.Address()});
    int calls = 0;
    http.Send({server.Address() + "a"}, [&](const HttpResponse&) { ++calls; });
    http.Send({"http://elsewhere.invalid/"}, [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(calls, 0) << "even a request refused at once answers later";
    EXPECT_TRUE(testsupport::PumpUntil(http, [&] { return calls == 2; }));
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(Http, ACancelledRequestNeverAnswers) {
    FaultServer server;
    server.Put("slow", std::string(100, 'a'));
    server.SetRule("slow", {Fault::Stall, 10});
    server.Put("fast", "x");
    Http http({server.Address()});
    bool cancelledRan = false, otherRan = false;
    auto id = http.Send({server.Address() + "slow"}, [&](const HttpResponse&) { cancelledRan = true; });
    http.Cancel(id);
    http.Send({server.Address() + "fast"}, [&](const HttpResponse&) { otherRan = true; });
    EXPECT_TRUE(testsupport::PumpUntil(http, [&] { return otherRan; }));
    http.Pump();
    EXPECT_FALSE(cancelledRan);
}

// A download resumed from byte 1234 of a file that already holds them: the server sends the rest
// (206) and it is appended, or ignores the range (200) and the file starts over; never doubled.
struct RangeCase {
    std::string name;
    FaultServer::Rule rule;
    int status;
    std::uint64_t bytes;
};

class HttpRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HttpRanges, TheFileEndsAsTheWholeBody) {
    const RangeCase& c = GetParam();
    FaultServer server;
    std::string body;
    for (int i = 0; i < 5000; ++i) body.push_back(static_cast<char>('a' + i % 26));
    server.Put("big", body);
    server.SetRule("big", c.rule);
    testsupport::TempDir dir;
    auto file = dir / "big.part";
    testsupport::WriteFile(file, body.substr(0, 1234));
    Http http({server.Address()});
    HttpRequest request{server.Address() + "big"};
    request.rangeFrom = 1234;
    request.toFile = file;
    auto got = Fetch(http, request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, HttpErrorKind::None) << got->message;
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->bytes, c.bytes);
    EXPECT_EQ(testsupport::ReadFile(file), body);
    EXPECT_EQ(server.Ranges("big"), std::vector<std::string>{"bytes=1234-"});
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpRanges,
                         ::testing::Values(RangeCase{"theRest", {}, 206, 5000 - 1234},
                                           RangeCase{"rangeIgnored", {Fault::IgnoreRange}, 200, 5000}),
                         [](const auto& info) { return info.param.name; });

TEST(Http, GoingOfflineAndBackRefusesThenFetchesAgain) {
    FaultServer server;
    server.Put("a", "x");
    Http http({server.Address()});
    http.SetOffline(true);
    EXPECT_EQ(Fetch(http, {server.Address() + "a"})->error, HttpErrorKind::Refused);
    EXPECT_TRUE(server.Ranges("a").empty()) << "offline, nothing reaches the server";
    http.SetOffline(false);
    EXPECT_EQ(Fetch(http, {server.Address() + "a"})->error, HttpErrorKind::None);
}

TEST(Http, FileAddressesWork) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "m.json", "{}");
    std::string prefix = "file://" + dir.path().string() + "/";
    Http http({prefix});
    auto got = Fetch(http, {prefix + "m.json"});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, HttpErrorKind::None) << got->message;
    EXPECT_EQ(got->body, "{}");
    EXPECT_EQ(Fetch(http, {prefix + "missing.json"})->error, HttpErrorKind::Refused);
}

}  // namespace
