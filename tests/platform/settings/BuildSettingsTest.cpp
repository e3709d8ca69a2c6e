// Build settings: the shipped file, forms, overrides from files and --set, and masking of secrets.
#include <gtest/gtest.h>

#include <functional>

#include "../../support/TempDir.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/SettingsCli.h"

using engine::BuildSettings;
using engine::SettingsError;

namespace {

// Checks how settings are loaded, changed, refused and printed. Most tests load the shipped file
// afresh, lay a change over it as NAME=VALUE text, JSON text or a file, and then read it back
// through the typed getters. Refusals arrive as SettingsError, and the tables search its message
// for the setting's name and the reason, so parts of that wording are fixed by these tests. Cases
// that need files of their own write them to a temporary folder. The shipped path is built from a
// compile-time source folder, so the working directory does not matter.
std::filesystem::path Shipped() { return std::filesystem::path(CROSSROADS_SOURCE_DIR) / "config" / "build-settings.json"; }

TEST(BuildSettings, ShippedFileHoldsEveryNamedConstantInItsForm) {
    auto settings = BuildSettings::Load(Shipped());
    // Only presence is checked in this loop, and the names must match the file's keys letter for
    // letter. The lines after it check lengths and values.
    for (const char* name : {"secretKey", "SaltKey", "VIKey", "androidKey", "iOSKey", "interstetialAdUnitId",
                             "rewardAdUnitId", "bannerAdUnitId", "devKey", "appId", "probeAddress", "contentAddress",
                             "randomSeed", "startLevel"})
        EXPECT_NE(settings.Find(name), nullptr) << name;
    EXPECT_EQ(settings.GetString("secretKey").size(), 8u);
    EXPECT_EQ(settings.GetString("SaltKey").size(), 16u);
    EXPECT_EQ(settings.GetString("VIKey").size(), 16u);
    EXPECT_EQ(settings.GetString("androidKey"), settings.GetString("iOSKey"));
    EXPECT_EQ(settings.GetInt("randomSeed"), 0);
    EXPECT_EQ(settings.GetInt("startLevel"), 0);
}

// The shipped addresses need no network: both are local files of the installation.
TEST(BuildSettings, ShippedAddressesAreLocalAndResolvedBesideTheSettingsFile) {
    auto settings = BuildSettings::Load(Shipped());
    // Made canonical so that a symbolic link or a ".." in the source folder's path does not make
    // the comparison below fail.
    auto root = std::filesystem::weakly_canonical(std::filesystem::path(CROSSROADS_SOURCE_DIR)).string();
    // The sources in content-remote/ are never fetched as they are: the default is the package the
    // build makes of them (whose own settings then name it exactly).
    EXPECT_EQ(settings.GetString("contentAddress"), "file://" + root + "/build/content-package/");
    auto probe = settings.GetString("probeAddress");
    ASSERT_EQ(probe.rfind("file://", 0), 0u) << probe;
    EXPECT_TRUE(std::filesystem::exists(probe.substr(7))) << probe;
}

TEST(BuildSettings, SecretsAreMaskedInEveryDump) {
    auto settings = BuildSettings::Load(Shipped());
    auto dump = settings.Dump();
    for (const char* secret : {"secretKey", "SaltKey", "VIKey", "androidKey", "iOSKey", "devKey"}) {
        EXPECT_EQ(settings.Display(secret), BuildSettings::Mask) << secret;
        // The real value is looked for in the whole dump, so a secret printed under another name
        // is caught too. Each secret must be non-empty in the shipped file, because searching for
        // an empty text finds it at position 0 and fails.
        EXPECT_EQ(dump.find(settings.GetString(secret)), std::string::npos) << secret << " leaks into the dump";
    }
    // A setting that is not secret still shows its value, so a dump that masked or dropped
    // everything would not pass.
    EXPECT_NE(dump.find("appId = 1000000000"), std::string::npos) << dump;
}

struct OverrideCase {
    std::string name;
    std::string assignment;
    bool accepted;
    std::string mentioned;  // what the refusal must name
};

class SettingsOverride : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(SettingsOverride, IsAcceptedOrRefusedByName) {
    auto settings = BuildSettings::Load(Shipped());
    const auto& c = GetParam();
    if (c.accepted) {
        EXPECT_NO_THROW(settings.ApplyOverride(c.assignment));
        return;
    }
    try {
        settings.ApplyOverride(c.assignment);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << "accepted " << c.assignment;
    } catch (const SettingsError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(c.mentioned), std::string::npos) << what;
        // A refused secret is never echoed back.
        auto eq = c.assignment.find('=');
        auto value = eq == std::string::npos ? std::string() : c.assignment.substr(eq + 1);
        // The echo check covers every refused row, not only the secrets. Values of one or two
        // characters are left out because they could turn up in ordinary wording, as the "1" of
        // noSuchSetting=1 might.
        if (value.size() > 2) {
            EXPECT_EQ(what.find(value), std::string::npos) << what;
        }
    }
}

// Refused rows mostly break a single rule. "Abc-1234" has the right eight characters but a hyphen,
// and the SaltKey ending in "é" is 16 bytes in UTF-8, so only its non-ASCII character is wrong.
// The SaltKey ending in "f!" has 17 characters, one too many. 4294967296 is 2 to the power 32, one
// more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOverride,
    ::testing::Values(OverrideCase{"SecretKeyOk", "secretKey=Abc12345", true, ""},
                      OverrideCase{"SecretKeyTooShort", "secretKey=Abc1234", false, "secretKey"},
                      OverrideCase{"SecretKeyNotAlnum", "secretKey=Abc-1234", false, "secretKey"},
                      OverrideCase{"SaltTooLong", "SaltKey=0123456789abcdef!", false, "SaltKey"},
                      OverrideCase{"SaltPrintable", "SaltKey=0123456789 bcde!", true, ""},
                      OverrideCase{"SaltNonAscii", "SaltKey=0123456789abcdé", false, "SaltKey"},
                      OverrideCase{"AdUnitUpperHex", "rewardAdUnitId=00000000000000AB", false, "rewardAdUnitId"},
                      OverrideCase{"AdUnitOk", "rewardAdUnitId=00000000000000ab", true, ""},
                      OverrideCase{"AppIdNine", "appId=123456789", false, "appId"},
                      OverrideCase{"SeedNumber", "randomSeed=42", true, ""},
                      OverrideCase{"SeedNotNumber", "randomSeed=4x2", false, "randomSeed"},
                      OverrideCase{"SeedTooBig", "randomSeed=4294967296", false, "randomSeed"},
                      OverrideCase{"ProbeNotUrl", "probeAddress=localhost", false, "probeAddress"},
                      OverrideCase{"ProbeLoopback", "probeAddress=http://127.0.0.1:8080/", true, ""},
                      OverrideCase{"Unknown", "noSuchSetting=1", false, "noSuchSetting"},
                      OverrideCase{"NoEquals", "randomSeed", false, "NAME=VALUE"}),
    [](const auto& info) { return info.param.name; });

// The ranges the shipped declarations give their numbers and texts, from --set and from a file.
struct RangeCase {
    std::string name;
    std::string setting;
    std::string text;  // as --set writes it
    std::string json;  // as a settings file writes it; empty: the same case has no JSON spelling
    std::string refusal;  // empty: accepted
};

class SettingsRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SettingsRange, HoldsFromTheCommandLineAndFromAFile) {
    const auto& c = GetParam();
    // Runs one way of applying the value and expects either no exception or a refusal naming both
    // the setting and the reason. The how text tells in a failure which way was taken.
    auto check = [&](const std::function<void(BuildSettings&)>& apply, const char* how) {
        // Loaded anew for each way, so a value accepted from the command line cannot affect the
        // file check.
        auto settings = BuildSettings::Load(Shipped());
        if (c.refusal.empty()) {
            EXPECT_NO_THROW(apply(settings)) << how;
            return;
        }
        try {
            apply(settings);
            FAIL() << how << " accepted " << c.setting << " = " << c.text;
        } catch (const SettingsError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.setting), std::string::npos) << how << ": " << what;
            EXPECT_NE(what.find(c.refusal), std::string::npos) << how << ": " << what;
        }
    };
    // The text goes in as it stands, so a row may hold a real newline or 5000 characters without
    // any shell quoting.
    check([&](BuildSettings& s) { s.ApplyOverride(c.setting + "=" + c.text); }, "--set");
    // The JSON is pasted in raw, so text rows carry their own quotes. NaN and infinity have no
    // JSON literal, so those rows leave it empty and skip this way.
    if (!c.json.empty())
        check([&](BuildSettings& s) { s.ApplyText("{\"" + c.setting + "\": " + c.json + "}", "cases.json"); }, "file");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRange,
    ::testing::Values(RangeCase{"RateInside", "adSimFillRate", "0.25", "0.25", ""},
                      RangeCase{"RateEnds", "adSimDisplayFailRate", "1", "1", ""},
                      RangeCase{"RateAboveOne", "adSimFillRate", "1.5", "1.5", "between 0 and 1"},
                      RangeCase{"RateNegative", "adSimDisplayFailRate", "-0.01", "-0.01", "between 0 and 1"},
                      RangeCase{"RateNan", "adSimFillRate", "nan", "", "finite"},
                      RangeCase{"DelayZero", "adSimLoadDelay", "0", "0", ""},
                      RangeCase{"DelayNegative", "adSimInitDelay", "-0.5", "-0.5", "0 or more"},
                      RangeCase{"DelayInfinite", "adSimRewardedLength", "inf", "", "finite"},
                      RangeCase{"DelayNan", "adSimCloseEarlyAfter", "nan", "", "finite"},
                      RangeCase{"DelayBeyondDouble", "adSimInterstitialLength", "1e999", "", "finite"},
                      RangeCase{"PlainFloatNan", "adSimLoadDelay", "-nan", "", "finite"},
                      RangeCase{"StartLevelStored", "startLevel", "0", "0", ""},
                      RangeCase{"StartLevelNegative", "startLevel", "-1", "-1", "0 or more"},
                      RangeCase{"SeedNegative", "randomSeed", "-5", "-5", ""},
                      RangeCase{"ReviewAnswerKnown", "storeReviewAnswer", "unavailable", "\"unavailable\"", ""},
                      RangeCase{"ReviewAnswerUnknown", "storeReviewAnswer", "later", "\"later\"", "one of rate, dismiss, unavailable"},
                      RangeCase{"TextWithNewline", "abTestId", "a\nb", "\"a\\nb\"", "control characters"},
                      RangeCase{"TextTooLong", "abVariantId", std::string(5000, 'v'), "", "at most 4096"}),
    [](const auto& info) { return info.param.name; });

// What a declaration may say about its range; a bad one refuses the whole defaults file.
struct DeclarationCase {
    std::string name;
    std::string declaration;  // the JSON object of one setting named "x"
    std::string refusal;      // empty: accepted
};

class SettingsDeclaration : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(SettingsDeclaration, IsAcceptedOrRefusedWithTheReason) {
    const auto& c = GetParam();
    // Wraps the declaration into a whole defaults document holding the one setting x. The name
    // defaults.json is only a label for messages, since the text is passed directly and no such
    // file is read.
    auto text = R"({"settings": {"x": )" + c.declaration + "}}";
    if (c.refusal.empty()) {
        EXPECT_NO_THROW(BuildSettings::LoadText(text, "defaults.json"));
        return;
    }
    try {
        BuildSettings::LoadText(text, "defaults.json");
        FAIL() << "accepted " << c.declaration;
    } catch (const SettingsError& e) {
        std::string what = e.what();
        // The message must lead to the place, by setting and source name, as well as give the
        // reason.
        EXPECT_NE(what.find("setting x in defaults.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.refusal), std::string::npos) << what;
    }
}

// A declaration may narrow the range of its form but not widen it: "max" 2 on a rate is refused
// although the value 1 is itself a valid rate. Bounds must suit the form as well, so 2.5 is no
// bound for an int. The length in the last row is too large for a 64-bit integer and must end as
// an unknown form, not as some other exception.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDeclaration,
    ::testing::Values(DeclarationCase{"IntRange", R"({"form": "int", "min": 1, "max": 5, "value": 3})", ""},
                      DeclarationCase{"ValueOutsideRange", R"({"form": "int", "min": 1, "max": 5, "value": 6})", "between 1 and 5"},
                      DeclarationCase{"RateWidened", R"({"form": "rate", "max": 2, "value": 1})", "\"max\" outside"},
                      DeclarationCase{"SecondsBelowZero", R"({"form": "seconds", "min": -1, "value": 1})", "\"min\" outside"},
                      DeclarationCase{"IntFractionalBound", R"({"form": "int", "max": 2.5, "value": 1})", "\"max\" outside"},
                      DeclarationCase{"MinAboveMax", R"({"form": "float", "min": 2, "max": 1, "value": 1})", "above"},
                      DeclarationCase{"BoundNotANumber", R"({"form": "float", "min": "0", "value": 1})", "not a finite number"},
                      DeclarationCase{"BoundOnAText", R"({"form": "string", "max": 3, "value": "a"})", "not a number"},
                      DeclarationCase{"OneOfOnANumber", R"({"form": "int", "oneOf": ["1"], "value": 1})", "not string"},
                      DeclarationCase{"OneOfNotTexts", R"({"form": "string", "oneOf": [1], "value": "1"})", "list of texts"},
                      DeclarationCase{"SecretNotBool", R"({"form": "string", "secret": "yes", "value": "a"})", "secret"},
                      DeclarationCase{"AboutNotText", R"({"form": "string", "about": 3, "value": "a"})", "about"},
                      DeclarationCase{"UnknownForm", R"({"form": "percent", "value": 1})", "unknown form percent"},
                      DeclarationCase{"HugeLengthForm", R"({"form": "hex-99999999999999999999", "value": "a"})", "unknown form"}),
    [](const auto& info) { return info.param.name; });

// A settings path that is not a readable JSON file of bounded size is refused naming the path.
TEST(BuildSettings, FilesThatAreNoSettingsFileAreRefusedWithThePathAndTheReason) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "folder.json");
    // The text alone fills the size limit, and the 16 characters of JSON around it push the file
    // past it.
    testsupport::WriteFile(dir / "huge.json", "{\"abTestId\": \"" + std::string(BuildSettings::kMaxFileBytes, 'a') + "\"}");
    // Forty balanced brackets are well-formed JSON, so only the nesting limit can refuse them.
    std::string deep = std::string(40, '[') + std::string(40, ']');
    testsupport::WriteFile(dir / "deep.json", "{\"abTestId\": " + deep + "}");
    // 1e400 does not fit a double, so this file is refused as invalid JSON before any range for
    // the delay is considered.
    testsupport::WriteFile(dir / "overflow.json", R"({"adSimLoadDelay": 1e400})");
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"folder.json", "is a folder"}, Case{"huge.json", "larger than"},
                          Case{"deep.json", "nests deeper than"}, Case{"overflow.json", "not valid JSON"},
                          Case{"missing.json", "cannot read"}}) {
        auto path = (dir / c.file).string();
        auto settings = BuildSettings::Load(Shipped());
        // The first pass applies the file over loaded settings and the second loads it as the
        // defaults file. Both must refuse it with the same path and reason.
        for (int load = 0; load < 2; ++load) {
            try {
                if (load) BuildSettings::Load(path);
                else settings.ApplyFile(path);
                // ADD_FAILURE does not return, so the remaining files are still tried after one is
                // wrongly accepted.
                ADD_FAILURE() << "accepted " << c.file;
            } catch (const SettingsError& e) {
                std::string what = e.what();
                EXPECT_NE(what.find(path), std::string::npos) << what;
                EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            }
        }
        // Two of the files try to set abTestId, so a value left here would mean a refused file had
        // been partly applied.
        EXPECT_EQ(settings.GetString("abTestId"), "") << c.file;
    }
}

TEST(BuildSettings, OverrideChangesTheTypedValue) {
    auto settings = BuildSettings::Load(Shipped());
    // The text after the equals sign is turned into the setting's own type, so GetInt returns the
    // number -7 below.
    settings.ApplyOverride("randomSeed=-7");
    settings.ApplyOverride("secretKey=Abc12345");
    EXPECT_EQ(settings.GetInt("randomSeed"), -7);
    EXPECT_EQ(settings.GetString("secretKey"), "Abc12345");
}

TEST(BuildSettings, SettingsFileAppliesAllOrNothingAndNamesEveryProblem) {
    testsupport::TempDir dir;
    auto settings = BuildSettings::Load(Shipped());
    // An entry may be a bare value or an object with a "value" member; this file uses one of each.
    testsupport::WriteFile(dir / "good.json", R"({"startLevel": 28, "VIKey": {"value": "ABCDEFGHIJKLMNOP"}})");
    settings.ApplyFile(dir / "good.json");
    EXPECT_EQ(settings.GetInt("startLevel"), 28);
    EXPECT_EQ(settings.GetString("VIKey"), "ABCDEFGHIJKLMNOP");

    // startLevel 3 is acceptable by itself and comes first, so a loader that stored entries as it
    // went would already have changed it when it met the bad ones.
    testsupport::WriteFile(dir / "bad.json", R"({"startLevel": 3, "bogus": 1, "appId": 12})");
    try {
        settings.ApplyFile(dir / "bad.json");
        FAIL() << "accepted a file with an unknown name";
    } catch (const SettingsError& e) {
        std::string what = e.what();
        // Both bad entries must be in the one message, so checking cannot stop at the first
        // problem.
        EXPECT_NE(what.find("bogus"), std::string::npos) << what;
        EXPECT_NE(what.find("appId"), std::string::npos) << what;
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    }
    // Still 28 from good.json: the valid 3 in the refused file was not kept.
    EXPECT_EQ(settings.GetInt("startLevel"), 28);
}

TEST(BuildSettings, UnreadableFilesAreRefusedWithTheirName) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "broken.json", "{ not json");
    auto settings = BuildSettings::Load(Shipped());
    EXPECT_THROW(settings.ApplyFile(dir / "broken.json"), SettingsError);
    EXPECT_THROW(settings.ApplyFile(dir / "missing.json"), SettingsError);
    EXPECT_THROW(BuildSettings::Load(dir / "broken.json"), SettingsError);
}

TEST(BuildSettings, DefaultsWithAValueOfTheWrongFormAreRefused) {
    testsupport::TempDir dir;
    // "short" has five characters where the form asks for eight, so defaults are held to their own
    // declared forms just as overrides are.
    testsupport::WriteFile(dir / "defaults.json",
                           R"({"settings": {"secretKey": {"form": "alphanumeric-8", "secret": true, "value": "short"}}})");
    EXPECT_THROW(BuildSettings::Load(dir / "defaults.json"), SettingsError);
}

TEST(SettingsCli, FlagsApplyFilesThenOverridesInOrder) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "a.json", R"({"startLevel": 5, "randomSeed": 1})");
    CLI::App app;
    engine::SettingsOptions options;
    engine::AddSettingsOptions(app, options);
    // The --set comes before --settings on purpose. The result of 9, not the file's 5, shows that
    // overrides are applied after files whatever their order on the command line.
    std::vector<std::string> args = {"--set", "startLevel=9", "--settings", (dir / "a.json").string()};
    std::vector<const char*> argv = {"test"};
    // The pointers refer to the strings in args, so args must stay alive and unchanged until parse
    // has finished. The leading "test" takes the place of the program name.
    for (auto& a : args) argv.push_back(a.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    auto settings = engine::LoadSettings(options, Shipped());
    EXPECT_EQ(settings.GetInt("startLevel"), 9);
    // Only the file sets this to 1, so the override of startLevel did not displace the rest of the
    // file.
    EXPECT_EQ(settings.GetInt("randomSeed"), 1);
}

TEST(BuildSettings, GettersOfTheWrongKindOrUnknownNamesThrow) {
    auto settings = BuildSettings::Load(Shipped());
    // The setting exists but holds text; asking for it as a number throws and does not return a
    // default.
    EXPECT_THROW(settings.GetInt("secretKey"), SettingsError);
    EXPECT_THROW(settings.GetString("nope"), SettingsError);
}

}  // namespace
