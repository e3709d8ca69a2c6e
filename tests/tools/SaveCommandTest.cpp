// crossroads-tool save, run as a process: the .NET protected forms, editing, and bad input
// answered with exit 1 and one line on standard error.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../support/RunTool.h"
#include "../support/TempDir.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using Result = testsupport::ToolResult;

// Fixes the executable to the one at CROSSROADS_TOOL, so the tests pass only what follows the
// program name.
Result RunTool(std::vector<std::string> args) { return testsupport::RunTool(CROSSROADS_TOOL, std::move(args)); }

using testsupport::ExpectCleanRefusal;

// Runs while the parameterised tests are being registered, through LoadVectors, so a vector file
// that is missing or malformed throws there, before any test has started, instead of failing one
// test.
nlohmann::json Vectors() {
    std::ifstream in(std::string(CROSSROADS_VECTORS_DIR) + "/aes/protected-prefs.json");
    return nlohmann::json::parse(in);
}

struct AesVector {
    std::string name;
    std::string plaintext, ciphertext;
};

// The counter moves only for vectors that are kept, so names run vector0, vector1 and on without
// gaps. After a skipped empty plaintext, the number in a name no longer equals the entry's
// position in the JSON file.
std::vector<AesVector> LoadVectors() {
    std::vector<AesVector> cases;
    int i = 0;
    // Held in a local because the loop walks a reference into it; looping straight over
    // Vectors()["vectors"] would leave that reference pointing into a destroyed temporary.
    auto all = Vectors();
    for (const auto& v : all["vectors"]) {
        std::string plaintext = v["plaintext"];
        if (plaintext.empty()) continue;  // an empty argument is not a useful command line
        cases.push_back({"vector" + std::to_string(i++), plaintext, v["ciphertext"]});
    }
    return cases;
}

class ToolAesVector : public ::testing::TestWithParam<AesVector> {};

// Both directions are compared with the stored vector rather than with each other, so an encrypt
// and a decrypt that were wrong in the same way would still fail. The added newline is the one the
// tool prints after its result.
TEST_P(ToolAesVector, EncryptAndDecryptReproduceTheNetOutputs) {
    auto enc = RunTool({"save", "encrypt", GetParam().plaintext});
    EXPECT_EQ(enc.code, 0) << enc.err;
    EXPECT_EQ(enc.out, GetParam().ciphertext + "\n");
    auto dec = RunTool({"save", "decrypt", GetParam().ciphertext});
    EXPECT_EQ(dec.code, 0) << dec.err;
    EXPECT_EQ(dec.out, GetParam().plaintext + "\n");
}

INSTANTIATE_TEST_SUITE_P(Net, ToolAesVector, ::testing::ValuesIn(LoadVectors()),
                         [](const auto& info) { return info.param.name; });

// One refused command line: args is what follows the program name, and mention is a text the error
// line must contain. The name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct BadDecrypt {
    std::string name;
    std::vector<std::string> args;
    std::string mention;
};

class ToolBadInput : public ::testing::TestWithParam<BadDecrypt> {};

TEST_P(ToolBadInput, ExitsOneWithOneClearLine) { ExpectCleanRefusal(RunTool(GetParam().args), GetParam().mention); }

// The decrypt inputs each stop at a different stage. MissingPadding has 22 characters, not a
// multiple of four. PartialBlock is valid Base64, but its 20 characters decode to 15 bytes, one
// short of an AES block. WrongKey decodes to 32 bytes, two whole blocks, so only the decryption
// itself can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBadInput,
    ::testing::Values(
        BadDecrypt{"NotBase64", {"save", "decrypt", "not base64!"}, "not Base64"},
        BadDecrypt{"MissingPadding", {"save", "decrypt", "Qq1nxXVLOCDw9qGVb98KtQ"}, "not Base64"},
        BadDecrypt{"PartialBlock", {"save", "decrypt", "AAAAAAAAAAAAAAAAAAAA"}, "16-byte"},
        BadDecrypt{"WrongKey",
                   {"save", "decrypt", "rH3G6oj5roFO2SBuhxGGOrtV10xoCfp2iuSj8ezzxV4=", "--set", "secretKey=Wrong123"},
                   "does not decrypt"},
        BadDecrypt{"UnknownSetting", {"save", "encrypt", "x", "--set", "noSuchThing=1"}, "noSuchThing"},
        BadDecrypt{"MalformedSecret", {"save", "encrypt", "x", "--set", "secretKey=short"}, "secretKey"},
        BadDecrypt{"MissingSettingsFile", {"save", "encrypt", "x", "--settings", "/nonexistent/s.json"}, "s.json"},
        BadDecrypt{"UnknownSubcommand", {"save", "explode"}, "crossroads-tool"},
        BadDecrypt{"BadType", {"save", "set", "k", "1", "--type", "double"}, "type"}),
    [](const auto& info) { return info.param.name; });

// The value is 15 characters long, one fewer than the salt accepted in the next test. The message
// has to name the setting while leaving its value out, since error output often ends up in logs.
TEST(ToolSettings, RefusedSecretIsNeverEchoed) {
    auto r = RunTool({"save", "encrypt", "x", "--set", "SaltKey=tooshort-secret"});
    ExpectCleanRefusal(r, "SaltKey");
    EXPECT_EQ(r.err.find("tooshort-secret"), std::string::npos) << r.err;
}

TEST(ToolSettings, OtherSettingsGiveTheirOwnProtectedForm) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "keys.json", R"({"secretKey": "Zz9Yy8Xx", "SaltKey": "another salt 16b", "VIKey": "another iv 16 by"})");
    auto file = (dir / "keys.json").string();
    auto enc = RunTool({"save", "encrypt", "hello", "--settings", file});
    ASSERT_EQ(enc.code, 0) << enc.err;
    // A round trip alone would also pass if the settings file were ignored in both directions.
    // This inequality, and the refusal when decrypting without the file, show that the file's
    // values are really used.
    EXPECT_NE(enc.out, "Qq1nxXVLOCDw9qGVb98KtQ==\n");
    auto cipher = enc.out.substr(0, enc.out.size() - 1);
    EXPECT_EQ(RunTool({"save", "decrypt", cipher, "--settings", file}).out, "hello\n");
    EXPECT_EQ(RunTool({"save", "decrypt", cipher}).code, 1);
}

// GoogleTest builds a new fixture for each test, so each starts with its own temporary folder.
// Every Save call is a separate process, and values pass from one call to the next only through
// the files in that folder.
class ToolStore : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    Result Save(std::vector<std::string> args) {
        args.insert(args.begin(), "save");
        args.push_back("--data-dir");
        args.push_back(dir.path().string());
        return RunTool(args);
    }
};

TEST_F(ToolStore, SetGetListAndDeleteWorkOnTheDataDir) {
    ASSERT_EQ(Save({"set", "currentcoinValue", "250", "--type", "int"}).code, 0);
    ASSERT_EQ(Save({"set", "exp", "1.5", "--type", "float"}).code, 0);
    ASSERT_EQ(Save({"set", "ugsUserGroup", "line1\nline2", "--type", "string"}).code, 0);
    ASSERT_EQ(Save({"set", "adEnableStatus", "0", "--type", "int", "--protected"}).code, 0);

    auto list = Save({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    // The rows come out in key order, not in the order they were set, with tabs between key, type
    // and value. The protected value is listed as a string although it was set as an int, because
    // its stored form is the encrypted text. The line break inside ugsUserGroup is printed as a
    // backslash and an n, which keeps one entry to one row.
    EXPECT_EQ(list.out,
              "adEnableStatus\tstring\tI77QpZNqgqqoojPI/DqKkA==\n"
              "currentcoinValue\tint\t250\n"
              "exp\tfloat\t1.5\n"
              "ugsUserGroup\tstring\tline1\\nline2\n");
    EXPECT_EQ(Save({"get", "adEnableStatus", "--protected"}).out, "0\n");
    EXPECT_EQ(Save({"get", "currentcoinValue"}).out, "250\n");

    ASSERT_EQ(Save({"delete", "exp"}).code, 0);
    // Opens the same file through the library, so the delete is confirmed in the stored data and
    // not just by the tool's exit code.
    engine::PrefsStore store(engine::PrefsStore::FileIn(dir.path()), {.readOnly = true});
    EXPECT_FALSE(store.HasKey("exp"));
    EXPECT_EQ(store.GetInt("currentcoinValue"), 250);
}

TEST_F(ToolStore, BadValuesAndMissingKeysAreRefused) {
    ExpectCleanRefusal(Save({"set", "k", "12.0", "--type", "int"}), "not an int");
    // 2147483648 is one more than the largest 32-bit int, so it must be refused rather than
    // wrapped to a negative number.
    ExpectCleanRefusal(Save({"set", "k", "2147483648", "--type", "int"}), "not an int");
    ExpectCleanRefusal(Save({"set", "k", "fast", "--type", "float"}), "not a float");
    ExpectCleanRefusal(Save({"get", "nothing"}), "no such key");
    ExpectCleanRefusal(Save({"delete", "nothing"}), "no such key");
    ASSERT_EQ(Save({"set", "plain", "hello", "--type", "string"}).code, 0);
    // This value is a string, as protected values are, but its text is not a protected form; the
    // int below fails earlier, by its type.
    ExpectCleanRefusal(Save({"get", "plain", "--protected"}), "plain");
    ASSERT_EQ(Save({"set", "n", "5", "--type", "int"}).code, 0);
    ExpectCleanRefusal(Save({"get", "n", "--protected"}), "not a protected text");
}

// While the game holds the data dir, edits are refused but looking is still allowed.
TEST_F(ToolStore, DataInUseRefusesEditsButAllowsReading) {
    // Stored before the lock is taken, so the read at the end has something to find.
    ASSERT_EQ(Save({"set", "k", "1", "--type", "int"}).code, 0);
    // The test process holds the lock while each Save runs as another process. It has to stay in
    // this local until the last check, as dropping it would let the edits through.
    auto lock = engine::DataDirLock::TryLockExclusive(dir.path());
    ASSERT_TRUE(lock.has_value());
    ExpectCleanRefusal(Save({"set", "k", "2", "--type", "int"}), "data in use");
    ExpectCleanRefusal(Save({"delete", "k"}), "data in use");
    // Still 1, which also shows that the refused set and delete left the value alone.
    EXPECT_EQ(Save({"get", "k"}).out, "1\n");
}

TEST_F(ToolStore, DamagedStoreIsReportedAndItsKeptCopyCanBeRead) {
    // 4096 letters cannot start with the header an SQLite file needs, so opening it as a database
    // has to fail.
    testsupport::WriteFile(engine::PrefsStore::FileIn(dir.path()), std::string(4096, 'x'));
    // Listing only reports the damage and leaves the file where it is; the set that follows still
    // finds it damaged.
    ExpectCleanRefusal(Save({"list"}), "damaged");
    // An edit opens the store as the game does: the damaged file is kept aside.
    auto set = Save({"set", "k", "1", "--type", "int"});
    // Here the damage is a warning: the edit succeeds with code 0 and standard error still
    // mentions it, so this cannot be checked as a refusal.
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_NE(set.err.find("damaged"), std::string::npos) << set.err;
    EXPECT_EQ(Save({"list"}).out, "k\tint\t1\n");
    std::filesystem::path kept;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) kept = e.path();
    // Stops here when nothing was set aside, because the next check needs the path of the kept
    // file.
    ASSERT_FALSE(kept.empty());
    // This copy is no database at all; the tool says so rather than crash.
    ExpectCleanRefusal(RunTool({"save", "list", "--db", kept.string()}), kept.filename().string());
    ExpectCleanRefusal(RunTool({"save", "list", "--db", (dir / "missing.sqlite").string()}), "no such file");
}

TEST_F(ToolStore, DbOptionReadsAnyStoreFileButNeverWrites) {
    auto copy = dir / "copy.sqlite";
    {
        // The block closes the store before the tool's process opens the same file.
        engine::PrefsStore store(copy);
        store.SetInt("level", 12);
    }
    auto r = RunTool({"save", "list", "--db", copy.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "level\tint\t12\n");
    // The arguments would be valid for a data dir, so the refusal comes from --db alone.
    ExpectCleanRefusal(RunTool({"save", "set", "a", "1", "--type", "int", "--db", copy.string()}), "read-only");
}

}  // namespace
