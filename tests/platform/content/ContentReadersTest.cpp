// The strict readers of outside bytes: the manifest and the archive entries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PackageFixture.h"
#include "platform/content/ArchiveUnpacker.h"
#include "platform/content/PackageFormatError.h"

namespace contenttest {
namespace {

// 64 lower-case hex digits, the length of a SHA-256 in hex. The parentheses matter: with braces
// this would be a string of two characters.
const std::string kHash(64, 'a');

// A manifest that is accepted as it stands, so a case that changes one thing is refused for that
// change alone. The extra pair of braces around each archive and file entry makes a list holding
// one object.
nlohmann::json GoodManifest() {
    return {{"version", 2},
            {"minBuild", 1},
            {"releaseNotes", "n"},
            {"archives", {{{"path", "c.tar.gz"}, {"size", 10}, {"sha256", kHash}}}},
            {"files", {{{"path", "levels/a.json"}, {"size", 3}, {"sha256", kHash}}}}};
}

// One change to the good manifest and a piece of text the refusal must contain. Checking the text,
// and not only the exception type, keeps a case from passing because some other rule refused it
// first.
struct ManifestCase {
    std::string name;
    std::function<void(nlohmann::json&)> change;
    std::string mention;  // empty: accepted
};

class ManifestReading : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestReading, RefusesWhatIsNotExactlyAManifest) {
    auto j = GoodManifest();
    GetParam().change(j);
    if (GetParam().mention.empty()) {
        Manifest m = Manifest::Parse(j.dump());
        // The written text is compared with a second writing rather than with j.dump(), so the
        // writer is free to lay out its text differently from the input.
        EXPECT_EQ(Manifest::Parse(m.Write()).Write(), m.Write()) << "what is written reads back the same";
        return;
    }
    try {
        Manifest::Parse(j.dump());
        // FAIL leaves the test by returning, not by throwing, so the handler below does not
        // swallow it.
        FAIL() << "accepted";
    } catch (const PackageFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mention), std::string::npos) << e.what();
    }
}

// Limits are tested one step beyond their constants, as with kMaxNotes + 1 and kMaxFileBytes + 1.
// A file called "version" is a plain relative path and is still refused, because that name may not
// be listed. The hash cases keep everything right except letter case or length. Case names become
// part of the test names, so they may hold only letters, digits and underscores, and each must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestReading,
    ::testing::Values(
        ManifestCase{"good", [](nlohmann::json&) {}, ""},
        ManifestCase{"unknownKey", [](nlohmann::json& j) { j["extra"] = 1; }, "unknown key \"extra\""},
        ManifestCase{"missingKey", [](nlohmann::json& j) { j.erase("minBuild"); }, "lacks \"minBuild\""},
        ManifestCase{"versionZero", [](nlohmann::json& j) { j["version"] = 0; }, "version is 0"},
        ManifestCase{"versionNegative", [](nlohmann::json& j) { j["version"] = -2; }, "version"},
        ManifestCase{"versionText", [](nlohmann::json& j) { j["version"] = "2"; }, "version"},
        ManifestCase{"minBuildFraction", [](nlohmann::json& j) { j["minBuild"] = 1.5; }, "minBuild"},
        ManifestCase{"minBuildHuge", [](nlohmann::json& j) { j["minBuild"] = 1ll << 40; }, "minBuild"},
        ManifestCase{"notesTooLong", [](nlohmann::json& j) { j["releaseNotes"] = std::string(Manifest::kMaxNotes + 1, 'n'); }, "releaseNotes"},
        ManifestCase{"noArchive", [](nlohmann::json& j) { j["archives"] = nlohmann::json::array(); }, "archives is empty"},
        ManifestCase{"archiveInAFolder", [](nlohmann::json& j) { j["archives"][0]["path"] = "a/c.tar.gz"; }, "plain file name"},
        ManifestCase{"archiveIsTheManifest", [](nlohmann::json& j) { j["archives"][0]["path"] = "manifest.sig"; }, "plain file name"},
        ManifestCase{"dotDotPath", [](nlohmann::json& j) { j["files"][0]["path"] = "levels/../../x"; }, "plain relative path"},
        ManifestCase{"absolutePath", [](nlohmann::json& j) { j["files"][0]["path"] = "/etc/x"; }, "plain relative path"},
        ManifestCase{"backslashPath", [](nlohmann::json& j) { j["files"][0]["path"] = "a\\b"; }, "plain relative path"},
        ManifestCase{"versionFileListed", [](nlohmann::json& j) { j["files"][0]["path"] = "version"; }, "\"version\""},
        ManifestCase{"upperCaseHash", [](nlohmann::json& j) { j["files"][0]["sha256"] = std::string(64, 'A'); }, "sha256"},
        ManifestCase{"shortHash", [](nlohmann::json& j) { j["files"][0]["sha256"] = std::string(63, 'a'); }, "sha256"},
        ManifestCase{"sizeNegative", [](nlohmann::json& j) { j["files"][0]["size"] = -1; }, "size"},
        ManifestCase{"sizeTooLarge", [](nlohmann::json& j) { j["files"][0]["size"] = Manifest::kMaxFileBytes + 1; }, "size"},
        ManifestCase{"duplicatePath", [](nlohmann::json& j) { j["files"].push_back(j["files"][0]); }, "appears twice"},
        ManifestCase{"entryExtraKey", [](nlohmann::json& j) { j["files"][0]["mode"] = 7; }, "unknown key \"mode\""},
        ManifestCase{"notAnObject", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "not an object"},
        ManifestCase{"tooDeep", [](nlohmann::json& j) { j["releaseNotes"] = {{{{{{1}}}}}}; }, "nested too deeply"}),
    [](const auto& info) { return info.param.name; });

TEST(ManifestReadingBytes, RefusesAKeyGivenTwice) {
    std::string text = GoodManifest().dump();
    // The repeated key is put into the text by hand, since a json object keeps one value for each
    // key. Position 1 is just after the opening brace, so the manifest's own "version" comes
    // second.
    text.insert(1, "\"version\": 9, ");
    try {
        Manifest::Parse(text);
        FAIL() << "accepted";
    } catch (const PackageFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"version\" appears twice"), std::string::npos) << e.what();
    }
    std::string inEntry = GoodManifest().dump();
    // The search text fits only the entry under "files", as the archive's path starts differently.
    // The added size equals the real one, so a repeated key is refused even when both values
    // agree.
    inEntry.insert(inEntry.find("\"path\":\"levels"), "\"size\":3,");
    EXPECT_THROW(Manifest::Parse(inEntry), PackageFormatError);
}

TEST(ManifestReadingBytes, RefusesOversizedAndBrokenText) {
    // One byte over the limit.
    EXPECT_THROW(Manifest::Parse(std::string(Manifest::kMaxBytes + 1, ' ')), PackageFormatError);
    EXPECT_THROW(Manifest::Parse("{\"version\": 1,"), PackageFormatError);
    EXPECT_THROW(Manifest::Parse("\xff\xfe"), PackageFormatError);
    // Very deep nesting has to end in the same exception as other bad text, not in an exhausted
    // stack.
    EXPECT_THROW(Manifest::Parse(std::string(100000, '[')), PackageFormatError);
}

// The change may alter the message, the signature or the key after signing; `valid` is the answer
// expected from Verify.
struct SignatureCase {
    std::string name;
    std::function<void(std::string& message, std::string& signature, std::string& key)> change;
    bool valid;
};

TEST(Ed25519Signature, OnlyTheExactMessageSignatureAndKeyVerify) {
    auto pair = Ed25519::Generate();
    auto other = Ed25519::Generate();
    // Sign ends its hex text with a newline, so removing it leaves a valid signature and adding
    // another does not. The changed digit is chosen to differ from the old one: '0' becomes '1',
    // anything else becomes '0'. The upper-case signature stands for the same bytes and is refused
    // for its spelling alone.
    const SignatureCase cases[] = {
        {"good", [](auto&, auto&, auto&) {}, true},
        {"goodWithoutNewline", [](auto&, auto& s, auto&) { s.pop_back(); }, true},
        {"messageChanged", [](auto& m, auto&, auto&) { m[0] = 'X'; }, false},
        {"signatureChanged", [](auto&, auto& s, auto&) { s[10] = s[10] == '0' ? '1' : '0'; }, false},
        {"otherKey", [&](auto&, auto&, auto& k) { k = other.publicHex; }, false},
        {"emptyKey", [](auto&, auto&, auto& k) { k.clear(); }, false},
        {"upperCaseSignature", [](auto&, auto& s, auto&) { for (auto& c : s) c = static_cast<char>(std::toupper(c)); }, false},
        {"signatureTruncated", [](auto&, auto& s, auto&) { s.resize(100); }, false},
        {"signatureTwice", [](auto&, auto& s, auto&) { s += s; }, false},
        {"twoNewlines", [](auto&, auto& s, auto&) { s += "\n"; }, false},
        {"keyNotHex", [](auto&, auto&, auto& k) { k[0] = 'g'; }, false},
    };
    for (const auto& c : cases) {
        std::string message = "{\"version\": 1}\n", key = pair.publicHex;
        // Signed afresh for each case, so one case's change cannot carry over into the next.
        std::string signature = Ed25519::Sign(message, pair.privatePem);
        c.change(message, signature, key);
        EXPECT_EQ(Ed25519::Verify(message, signature, key), c.valid) << c.name;
    }
    EXPECT_EQ(Ed25519::PublicHexOfPem(pair.publicPem), pair.publicHex);
    // The public key can be derived again from the private one and gives the same hex text.
    EXPECT_EQ(Ed25519::PublicHexOfPem(Ed25519::PublicPemOfPrivate(pair.privatePem)), pair.publicHex);
}

// The entries to pack, whether to compress them, and the text a refusal must contain.
struct ArchiveCase {
    std::string name;
    std::vector<Entry> entries;
    bool gzip;
    std::string mention;  // empty: accepted
};

class ArchiveReading : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ArchiveReading, AcceptsOnlyListedPlainFiles) {
    Manifest m;
    m.version = 1;
    // Both entries carry the true size and hash of the contents used in the accepted cases, so a
    // refusal comes from the archive and not from the manifest.
    m.files = {{"levels/a.json", 3, Sha256::OfBytes("aaa")}, {"b.json", 2, Sha256::OfBytes("bb")}};
    testsupport::TempDir dir;
    ArchiveUnpacker unpacker(m);
    std::string bytes = TarGz(GetParam().entries, GetParam().gzip);
    if (GetParam().mention.empty()) {
        unpacker.UnpackBytes(bytes, "x.tar", dir.path());
        // Complete holds once both listed files have been unpacked; the folder entry in the
        // "tarGz" case is not listed and does no harm.
        EXPECT_TRUE(unpacker.Complete());
        EXPECT_EQ(testsupport::ReadFile(dir / "levels/a.json"), "aaa");
        return;
    }
    try {
        unpacker.UnpackBytes(bytes, "x.tar", dir.path());
        FAIL() << "accepted";
    } catch (const PackageFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mention), std::string::npos) << e.what();
    }
    // Both dot-dot entries, and the symlink's target, would resolve to "evil" beside the temporary
    // folder. The check shows that the refusal came before anything was written there.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil"));
}

// A leading "./" is accepted and ignored, which is why "twice" counts b.json and ./b.json as one
// file. The link, device and fifo cases use a listed name, so only the entry's type can be at
// fault. "wrongSize" has 4 bytes where 3 are listed; "wrongBytes" has the right 3 bytes in number,
// so only the hash can catch it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveReading,
    ::testing::Values(
        ArchiveCase{"tarGz", {{"levels/", "", AE_IFDIR}, {"levels/a.json", "aaa"}, {"b.json", "bb"}}, true, ""},
        ArchiveCase{"plainTar", {{"./levels/a.json", "aaa"}, {"b.json", "bb"}}, false, ""},
        ArchiveCase{"dotDot", {{"../evil", "aaa"}}, true, "not a plain relative path"},
        ArchiveCase{"dotDotInside", {{"levels/../../evil", "aaa"}}, true, "not a plain relative path"},
        ArchiveCase{"absolute", {{"/evil", "aaa"}}, true, "not a plain relative path"},
        ArchiveCase{"symlink", {{"levels/a.json", "", AE_IFLNK, "../../evil"}}, true, "is a link"},
        ArchiveCase{"hardlink", {{"b.json", "bb"}, {"levels/a.json", "", AE_IFREG, "b.json"}}, true, "is a link"},
        ArchiveCase{"device", {{"levels/a.json", "", AE_IFBLK}}, true, "neither a file nor a folder"},
        ArchiveCase{"fifo", {{"levels/a.json", "", AE_IFIFO}}, true, "neither a file nor a folder"},
        ArchiveCase{"unlisted", {{"c.json", "cc"}}, true, "not in the manifest"},
        ArchiveCase{"wrongSize", {{"levels/a.json", "aaaa"}}, true, "wrong size"},
        ArchiveCase{"wrongBytes", {{"levels/a.json", "aab"}}, true, "SHA-256"},
        ArchiveCase{"twice", {{"b.json", "bb"}, {"./b.json", "bb"}}, true, "appears twice"}),
    [](const auto& info) { return info.param.name; });

TEST(ArchiveReadingBytes, RefusesWhatIsNotATar) {
    Manifest m;
    ArchiveUnpacker unpacker(m);
    // Two full 512-byte tar blocks, so the length is plausible and the content is what gets
    // refused.
    EXPECT_THROW(unpacker.UnpackBytes(std::string(1024, 'q'), "x", {}), PackageFormatError);
    // 700 bytes keep the 512-byte header and only 188 of the 5000 content bytes.
    std::string cut = TarGz({{"b.json", std::string(5000, 'b')}}, false).substr(0, 700);
    Manifest one;
    // The manifest matches the uncut file, leaving the early end as the only reason to refuse.
    one.files = {{"b.json", 5000, Sha256::OfBytes(std::string(5000, 'b'))}};
    ArchiveUnpacker second(one);
    EXPECT_THROW(second.UnpackBytes(cut, "x", {}), PackageFormatError);
}

}  // namespace
}  // namespace contenttest
