#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "../../support/FaultServer.h"
#include "../../support/PumpUntil.h"
#include "../../support/TempDir.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/FileAddressReader.h"
#include "platform/net/Http.h"

using engine::net::CurlLibrary;
using engine::net::FileAddresses;
using engine::net::FileAddressReader;
using engine::net::Http;
using engine::net::HttpErrorKind;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testsupport::FaultServer;
using testsupport::Fetch;

namespace {

// A port nothing listens on: bound, then closed again.
std::string DeadAddress() {
    // The server ends with this scope, after the returned string has been made, which is what
    // closes the port.
    FaultServer server;
    return server.Address();
}

// An empty rule serves the file normally; offline, outsidePrefix and maxBody then make the failure
// on the client's side.
struct ErrorCase {
    std::string name;
    FaultServer::Rule rule;
    bool offline;
    bool outsidePrefix;
    std::uint64_t maxBody;
    HttpErrorKind expected;
};

class HttpErrors : public ::testing::TestWithParam<ErrorCase> {};

// Runs one 4000-byte file through each row. Failures must come with a message and no body, even
// where part of the body had arrived; the plain row proves that the same setup succeeds without a
// fault.
TEST_P(HttpErrors, EachFailureHasItsKind) {
    const auto& c = GetParam();
    FaultServer server;
    server.Put("file", std::string(4000, 'a'));
    server.SetRule("file", c.rule);
    Http http({server.Address()});
    http.SetOffline(c.offline);
    // The outside address is refused by the allowlist before any connection, so nothing needs to
    // listen there.
    HttpRequest request{c.outsidePrefix ? "http://127.0.0.2:1/file" : server.Address() + "file"};
    // Short, so that the stalled case ends soon; it limits the silence between bytes, which the
    // stall after 1000 bytes runs into.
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
// The cut and the stall both strike after 1000 of 4000 bytes, so data has already arrived when
// they fail. The 3999 bound is one byte short of the body.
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
    // The address is allowed here, so the refusal comes from the connection itself; it shares its
    // kind with being offline.
    EXPECT_EQ(got->error, HttpErrorKind::Refused) << got->message;
}

TEST(Http, CallbacksRunOnlyFromPumpNeverInsideSend) {
    FaultServer server;
    server.Put("a", "x");
    Http http({server.Address()});
    int calls = 0;
    http.Send({server.Address() + "a"}, [&](const HttpResponse&) { ++calls; });
    // Outside the allowlist, so this one is refused without any network; its answer must wait for
    // Pump just like the served one.
    http.Send({"http://elsewhere.invalid/"}, [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(calls, 0) << "even a request refused at once answers later";
    EXPECT_TRUE(testsupport::PumpUntil(http, [&] { return calls == 2; }));
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(Http, ACancelledRequestNeverAnswers) {
    FaultServer server;
    server.Put("slow", std::string(100, 'a'));
    // Sends 10 of the 100 bytes and then stalls, so the request cannot have completed by the time
    // it is cancelled.
    server.SetRule("slow", {Fault::Stall, 10});
    server.Put("fast", "x");
    Http http({server.Address()});
    bool cancelledRan = false, otherRan = false;
    auto id = http.Send({server.Address() + "slow"}, [&](const HttpResponse&) { cancelledRan = true; });
    http.Cancel(id);
    http.Send({server.Address() + "fast"}, [&](const HttpResponse&) { otherRan = true; });
    // Waiting for the second request gives the cancelled one time to answer wrongly.
    EXPECT_TRUE(testsupport::PumpUntil(http, [&] { return otherRan; }));
    http.Pump();
    EXPECT_FALSE(cancelledRan);
}

// A download resumed from byte 1234 of a file that already holds them: the server sends the rest
// (206) and it is appended, or ignores the range (200) and the file starts over; never doubled.
struct RangeCase {
    // status and bytes tell the two server answers apart; the file must end the same in both.
    std::string name;
    FaultServer::Rule rule;
    int status;
    std::uint64_t bytes;
};

class HttpRanges : public ::testing::TestWithParam<RangeCase> {};

// The file starts with the first 1234 bytes, and the request asks for what follows them. The final
// content is compared with the whole body, so a doubled start, a gap or a leftover would show.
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
    // One request with an open-ended range: a refetch after the ignored range would add a second
    // entry.
    EXPECT_EQ(server.Ranges("big"), std::vector<std::string>{"bytes=1234-"});
}

// 206 carries the missing 3766 bytes, while 200 carries the full 5000 and replaces what the file
// held.
INSTANTIATE_TEST_SUITE_P(Answers, HttpRanges,
                         ::testing::Values(RangeCase{"theRest", {}, 206, 5000 - 1234},
                                           RangeCase{"rangeIgnored", {Fault::IgnoreRange}, 200, 5000}),
                         [](const auto& info) { return info.param.name; });

TEST(Http, GoingOfflineAndBackRefusesThenFetchesAgain) {
    FaultServer server;
    server.Put("a", "x");
    Http http({server.Address()});
    http.SetOffline(true);
    // Offline is tested at the time of the request, so the same Http can be switched off and on
    // again.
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
    // A missing file has the same kind as a server that does not answer.
    EXPECT_EQ(Fetch(http, {prefix + "missing.json"})->error, HttpErrorKind::Refused);
}

// A file:// address read by the worker itself answers as libcurl answered it: the same kind,
// status, message, body, byte count and bytes left in the request's file.
struct FileCase {
    std::string name;
    std::string file;               // its path under the allowed folder; empty: none is made
    std::size_t size = 0;           // its bytes
    std::uint64_t rangeFrom = 0;
    // 16 MiB, so that the bound plays no part unless a case sets it.
    std::uint64_t maxBody = 16u << 20;
    std::string toFile;             // under the folder; "-" for one in a folder that is not there
    std::size_t alreadyInFile = 0;  // of the file's first bytes, laid in toFile beforehand
    // Checked against libcurl's answer, which the direct reader must then match.
    HttpErrorKind kind = HttpErrorKind::None;
};

// googletest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// Steps through the alphabet by 7 and shifts by one letter after each 26 bytes: position 0 is 'a',
// 1 is 'h', 26 is 'b'. The pattern repeats only after 676 bytes, so a piece lost or put in the
// wrong place shows more readily than with a plain alphabet.
std::string Patterned(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>('a' + (i * 7 + i / 26) % 26));
    return bytes;
}

struct FileAnswer {
    HttpResponse response;
    std::string written;
};

// Sets up one case in a fresh folder, fetches it with the chosen carrier and returns the answer
// with the content of the target file. Both runs of a case start from the same state, so a
// difference in the results comes from the carrier.
FileAnswer FetchFileCase(const FileCase& c, FileAddresses files) {
    testsupport::TempDir dir;
    std::string body = Patterned(c.size);
    // A folder in the file's name goes into the allowed prefix (only plain names may follow it).
    auto slash = c.file.rfind('/');
    // Keeps the closing slash: "dir/m.json" splits into "dir/" for the prefix and "m.json" for the
    // request.
    std::string folder = slash == std::string::npos ? "" : c.file.substr(0, slash + 1);
    if (!folder.empty()) std::filesystem::create_directories(dir / folder);
    if (!c.file.empty()) testsupport::WriteFile(dir / c.file, body);
    std::string prefix = "file://" + dir.path().string() + "/" + folder;
    Http http({prefix}, files);
    // A case without a file asks for a name that was never written.
    HttpRequest request{prefix + (c.file.empty() ? std::string("missing.json") : c.file.substr(folder.size()))};
    request.rangeFrom = c.rangeFrom;
    request.maxBodyBytes = c.maxBody;
    if (c.toFile == "-") request.toFile = dir / "no-such-folder" / "x.part";
    else if (!c.toFile.empty()) request.toFile = dir / c.toFile;
    // The target is made even when alreadyInFile is 0, so it can be read back after a failed fetch
    // as well.
    if (!c.toFile.empty() && c.toFile != "-") testsupport::WriteFile(request.toFile, body.substr(0, c.alreadyInFile));
    auto got = Fetch(http, request);
    FileAnswer answer;
    if (got) answer.response = *got;
    // The folder differs between the runs: the messages are compared without it.
    for (std::string* text : {&answer.response.message}) {
        // Ends because "DIR" does not contain the path it replaces, so each round removes one
        // occurrence.
        for (auto at = text->find(dir.path().string()); at != std::string::npos; at = text->find(dir.path().string()))
            text->replace(at, dir.path().string().size(), "DIR");
    }
    if (!c.toFile.empty() && c.toFile != "-") answer.written = testsupport::ReadFile(request.toFile);
    return answer;
}

class FileAddressAnswers : public ::testing::TestWithParam<FileCase> {};

// libcurl's kind is first held against the table, so two carriers failing in the same wrong way
// are still caught. The rest is compared between the two, including what a failed download leaves
// in the file.
TEST_P(FileAddressAnswers, AreTheOnesCurlGives) {
    const FileCase& c = GetParam();
    FileAnswer direct = FetchFileCase(c, FileAddresses::Direct);
    FileAnswer curl = FetchFileCase(c, FileAddresses::ThroughCurl);
    EXPECT_EQ(curl.response.error, c.kind) << curl.response.message;
    EXPECT_EQ(direct.response.error, curl.response.error) << direct.response.message;
    EXPECT_EQ(direct.response.status, curl.response.status);
    EXPECT_EQ(direct.response.message, curl.response.message);
    EXPECT_EQ(direct.response.bytes, curl.response.bytes);
    EXPECT_EQ(direct.response.body, curl.response.body);
    EXPECT_EQ(direct.written, curl.written);
}

// The reader's own piece size, so the sizes in the table fall on or beside its boundaries whatever
// its value.
constexpr std::size_t kPiece = FileAddressReader::kChunkBytes;
// 5 * kPiece + 123 ends in a partial piece. The bound is tried at exactly the size, one byte below
// it, and in the middle of a piece with a target file. Resuming at 5000 of 5000 bytes succeeds
// with nothing left to send, while 5001 is past the end and gives BadStatus. In
// resumedPastTheBound the remaining bytes, not the whole file, exceed the bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileAddressAnswers,
    ::testing::Values(
        FileCase{"small", "m.json", 2},
        FileCase{"empty", "empty.json", 0},
        FileCase{"manyPieces", "big.tar.gz", 5 * kPiece + 123},
        FileCase{"everyLiteralCharacterInTheFolder", "a-b_c.d~e+f,g=h@i/m.json", 300},
        FileCase{"missing", "", 0, 0, 16u << 20, "", 0, HttpErrorKind::Refused},
        FileCase{"missingIntoAFile", "", 0, 0, 16u << 20, "x.part", 0, HttpErrorKind::Refused},
        FileCase{"exactlyTheBound", "m.json", 3 * kPiece, 0, 3 * kPiece},
        FileCase{"pastTheBoundInMemory", "m.json", 3 * kPiece, 0, 3 * kPiece - 1, "", 0, HttpErrorKind::TooLarge},
        FileCase{"pastTheBoundIntoAFile", "m.json", 3 * kPiece + 5, 0, 2 * kPiece + 7, "m.part", 0,
                 HttpErrorKind::TooLarge},
        FileCase{"resumed", "big.tar.gz", 2 * kPiece + 10, 1234, 16u << 20, "big.part", 1234},
        FileCase{"resumedAtTheEnd", "big.tar.gz", 5000, 5000, 16u << 20, "big.part", 5000},
        FileCase{"resumedPastTheEnd", "big.tar.gz", 5000, 5001, 16u << 20, "big.part", 5000,
                 HttpErrorKind::BadStatus},
        FileCase{"resumedPastTheBound", "big.tar.gz", 3 * kPiece, 100, kPiece, "big.part", 100,
                 HttpErrorKind::TooLarge},
        FileCase{"intoAFolderThatIsNotThere", "m.json", 10, 0, 16u << 20, "-", 0, HttpErrorKind::Cut}),
    [](const auto& info) { return info.param.name; });

// What the worker reads itself, and what it leaves to libcurl as before.
TEST(FileAddresses, ReadDirectlyOnlyWhenCurlWouldTakeThePathAsWritten) {
    struct Case {
        std::string url;
        bool direct;
    };
    const Case cases[] = {
        {"file:///opt/game/content-package/manifest.json", true},
        {"file:///opt/a-b_c.d~e+f,g=h@i/x", true},
        {"file:///opt/game/", true},
        {"file:///opt/game//x", true},
        {"file:///opt/my%20game/x", false},
        {"file:///opt/my game/x", false},
        {"file:///opt/game/x?y", false},
        {"file:///opt/game/x#y", false},
        {"file:///opt/game/../x", false},
        {"file:///opt/game/./x", false},
        {"file:///opt/game/..", false},
        {"file://localhost/opt/game/x", false},
        {"file:/opt/game/x", false},
        {"FILE:///opt/game/x", false},
        {"file://", false},
        {"http://127.0.0.1:8080/x", false},
    };
    // The decision rests on the address text; the test makes none of these files. Escapes, spaces,
    // queries, fragments, dot segments, a host name or an upper-case scheme leave the address to
    // libcurl, while a doubled or closing slash does not.
    for (const auto& c : cases) EXPECT_EQ(FileAddressReader::Serves(c.url), c.direct) << c.url;
}

// libcurl answers a folder with an empty success and waits on a pipe until a writer comes: the
// worker refuses both at once.
TEST(FileAddresses, AFolderOrAPipeIsRefusedNotReadAsEmptyOrWaitedOn) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    // Nobody opens the writing end, so a plain blocking open for reading would hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string prefix = "file://" + dir.path().string() + "/";
    Http http({prefix});
    for (const char* name : {"folder", "pipe"}) {
        auto got = Fetch(http, {prefix + name});
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(got->error, HttpErrorKind::Refused) << name;
        EXPECT_EQ(got->message, prefix + name + ": not a file");
    }
}

TEST(FileAddresses, AreReadWithoutLoadingCurlWhichComesWithTheFirstHttpAddress) {
    // The check covers the whole process, so the claim can only be tested while libcurl is still
    // unopened. In a run where an earlier test used it, this one is skipped and not failed.
    if (CurlLibrary::Opened()) GTEST_SKIP() << "libcurl was loaded by an earlier test in this process";
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "m.json", "{}");
    std::string prefix = "file://" + dir.path().string() + "/";
    FaultServer server;
    server.Put("a", "x");
    // One Http with both kinds of prefix, so the file and the web address go through the same
    // object.
    Http http({prefix, server.Address()});
    auto file = Fetch(http, {prefix + "m.json"});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "{}");
    // Must be checked before the next fetch, which is the one that opens libcurl.
    EXPECT_FALSE(CurlLibrary::Opened());
    auto web = Fetch(http, {server.Address() + "a"});
    ASSERT_TRUE(web);
    EXPECT_EQ(web->body, "x") << web->message;
    EXPECT_TRUE(CurlLibrary::Opened());
    // Both carriers on one worker: a file read after libcurl started still answers.
    EXPECT_EQ(Fetch(http, {prefix + "m.json"})->body, "{}");
}

}  // namespace
