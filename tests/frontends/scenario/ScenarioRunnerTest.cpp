/*
 * Scenario text is tested in two stages: parsing it into commands, then playing them. The parse
 * tests hand text to ParseScenario and inspect the variant it returns, either a Scenario or a
 * ScenarioError with a line and a reason; they start no game. The run tests write a small content
 * folder, parse a script, give it to a ScenarioRunner and judge the exit status and the report in
 * `out`. Fixtures derived from RunnerTest put their own scene file in place before the run, and
 * `out` keeps growing until a test empties it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "GameHost.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

namespace {

engine::ComponentRegistry& Registry() {
    // A function-local static is filled on the first call and reused after that, so the many
    // parameterised cases do not register the types again. The engine's types and the game's own
    // are both needed: the scripts name Image and Button in the scene as well as LoaderView and
    // MenuView in targets.
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineTypes(r);
        crossroads::RegisterAllTypes(r);
        return r;
    }();
    return registry;
}

struct BadScenario {
    const char* name;
    // An owning string, not a pointer as for the name: the LineTooLong case builds its text at run
    // time, and a pointer into that temporary would dangle by the time the test runs.
    std::string text;
    int line;
    // Only a piece of the message. It is searched for inside the reason, so wording around it may
    // change without breaking the case.
    const char* reason;
};

class ScenarioParse : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioParse, MalformedFilesNameTheLineAndTheReason) {
    auto parsed = crossroads::ParseScenario(GetParam().text, Registry());
    // Fatal on purpose: std::get on the next line throws if the text was accepted after all.
    ASSERT_TRUE(std::holds_alternative<crossroads::ScenarioError>(parsed));
    auto error = std::get<crossroads::ScenarioError>(parsed);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.reason.find(GetParam().reason), std::string::npos) << error.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioParse,
    ::testing::Values(BadScenario{"UnknownCommand", "start\n\n# note\njump 3\n", 4, "unknown command jump"},
                      BadScenario{"SetAfterStart", "start\nset randomSeed 2\n", 2, "before start"},
                      BadScenario{"CommandBeforeStart", "frames 3\nstart\n", 1, "before start"},
                      BadScenario{"UnknownType", "start\nexpect active Nope.field\n", 2, "unknown component type Nope"},
                      BadScenario{"UnknownField", "start\nexpect active LoaderView.nope\n", 2, "no field nope"},
                      BadScenario{"NotAReference", "start\ntap PreloaderStarter.nextSceneName\n", 2, "does not refer"},
                      BadScenario{"BadPath", "start\nexpect active /A//B\n", 2, "bad object path"},
                      BadScenario{"BadIndex", "start\nexpect active LoaderView.loadingIndicators[x]\n", 2, "list index"},
                      BadScenario{"BadNumber", "start\nframes many\n", 2, "frames N"},
                      BadScenario{"UnknownCondition", "start\nexpect shiny /A\n", 2, "unknown condition shiny"},
                      BadScenario{"BadTimeout", "start\nwait-until active /A timeout soon\n", 2, "timeout"},
                      BadScenario{"UnclosedQuote", "start\nexpect log \"open\n", 2, "unclosed quote"},
                      BadScenario{"BadAd", "start\nad next banner finish\n", 2, "ad NEXT"},
                      BadScenario{"RemoteConfigWithoutVariant", "start\nremote-config bg_sound\n", 2, "remote-config TEST VARIANT"},
                      BadScenario{"RemoteConfigBeforeStart", "remote-config bg_sound yes\nstart\n", 1, "before start"},
                      BadScenario{"PushNotAMessage", "start\npush token abc\n", 2, "push message SENDER"},
                      BadScenario{"PushMessageWithoutSender", "start\npush message\n", 2, "push message SENDER"},
                      BadScenario{"WaitNan", "start\nwait nan\n", 2, "wait SECONDS: seconds from 0 to 3600, not nan"},
                      BadScenario{"WaitInfinite", "start\nwait inf\n", 2, "not inf"},
                      BadScenario{"WaitNegative", "start\nwait -0.5\n", 2, "not -0.5"},
                      BadScenario{"WaitOverAnHour", "start\nwait 3600.5\n", 2, "not 3600.5"},
                      BadScenario{"WaitBeyondDouble", "start\nwait 1e999\n", 2, "not 1e999"},
                      BadScenario{"TimeoutNan", "start\nwait-until active /A timeout nan\n", 2, "timeout SECONDS"},
                      BadScenario{"TimeoutNegative", "start\nwait-until active /A timeout -1\n", 2, "not -1"},
                      BadScenario{"TimeoutOverAnHour", "start\nwait-until active /A timeout 7200\n", 2, "not 7200"},
                      BadScenario{"PlayToWinInfinite", "start\nplay-to-win timeout infinity\n", 2, "not infinity"},
                      BadScenario{"FramesOverAnHour", "start\nframes 216001\n", 2, "from 0 to 216000"},
                      BadScenario{"FramesNegative", "start\nframes -1\n", 2, "frames N"},
                      BadScenario{"ChooseZero", "start\nchoose 0\n", 2, "choose N"},
                      BadScenario{"ChooseHuge", "start\nchoose 99999999999999999999\n", 2, "choose N"},
                      BadScenario{"CoinsFraction", "start\nexpect coins 1.5\n", 2, "coins N: a whole number"},
                      BadScenario{"CoinsNegative", "start\nexpect coins -1\n", 2, "not -1"},
                      BadScenario{"LevelNan", "start\nexpect level nan\n", 2, "level N"},
                      BadScenario{"ShownLevelTooBig", "start\nexpect shown-level 2147483648\n", 2, "shown-level N"},
                      BadScenario{"PrefIntFraction", "start\nexpect pref-int coins 2.5\n", 2, "pref-int KEY N"},
                      BadScenario{"PrefFloatNan", "start\nexpect pref-float volume nan\n", 2, "pref-float KEY X"},
                      BadScenario{"PrefFloatInfinite", "start\nwait-until pref-float volume -inf\n", 2, "finite"},
                      BadScenario{"IndexTooBig", "start\nexpect active LoaderView.loadingIndicators[10000]\n", 2, "list index"},
                      BadScenario{"IndexBeyondInt", "start\ntap LoaderView.loadingIndicators[4294967296]\n", 2, "list index"},
                      BadScenario{"IndexOnANonList", "start\ntap MenuView.playBtn[0]\n", 2, "MenuView.playBtn is not a list"},
                      BadScenario{"LineTooLong", ("start\nexpect log \"" + std::string(4100, 'x') + "\"\n"), 2, "longer than 4096"},
                      BadScenario{"ByteOrderMarkNotFirst", "start\n\xEF\xBB\xBF" "frames 1\n", 2, "unknown command"},
                      BadScenario{"WornUnknownSlot", "start\nframes 1\nexpect worn CAPE cape1\n", 3, "slot name (HAIR, HAT, ...) or a 32-bit number, not CAPE"},
                      BadScenario{"WornSlotNameInLowerCase", "start\nexpect worn hat jungleHat\n", 2, "not hat"},
                      BadScenario{"WornSlotBeyondInt", "start\nexpect worn 2147483648 x\n", 2, "not 2147483648"},
                      BadScenario{"WornWithoutId", "start\nwait-until worn HAT\n", 2, "worn needs 2 arguments"},
                      BadScenario{"SpriteWithoutName", "start\nexpect sprite /Hero/Hat\n", 2, "sprite needs 2 arguments"},
                      BadScenario{"SpriteBadTarget", "start\nexpect sprite Nope.field hero\n", 2, "unknown component type Nope"},
                      BadScenario{"DragWithoutDy", "start\ndrag /A 10\n", 2, "drag TARGET DX DY [SECONDS]"},
                      BadScenario{"DragNotANumber", "start\ndrag /A x 10\n", 2, "pixels from -100000 to 100000, not x"},
                      BadScenario{"DragTooFar", "start\ndrag /A 0 100001\n", 2, "not 100001"},
                      BadScenario{"DragNan", "start\ndrag /A nan 0\n", 2, "not nan"},
                      BadScenario{"DragNegativeSeconds", "start\ndrag /A 0 10 -1\n", 2, "drag SECONDS"},
                      BadScenario{"DragBadTarget", "start\ndrag Nope.x 0 10\n", 2, "unknown component type Nope"},
                      BadScenario{"WheelInfinite", "start\nwheel /A inf\n", 2, "wheel TARGET DY: steps from -1000 to 1000, not inf"},
                      BadScenario{"WheelTooFar", "start\nwheel /A -1001\n", 2, "not -1001"},
                      BadScenario{"WheelBeforeStart", "wheel /A 1\n", 1, "before start"},
                      BadScenario{"PressOffTheCanvas", "start\npress 1.5 0.2\n", 2, "shares of the canvas from 0 to 1, not 1.5"},
                      BadScenario{"PressBeforeStart", "press 0.5 0.5\nstart\n", 1, "before start"},
                      BadScenario{"ReleaseWithoutY", "start\nrelease 0.5\n", 2, "release X Y"},
                      BadScenario{"ScrollTooFar", "start\nscroll 2000\n", 2, "scroll DY"},
                      BadScenario{"BackWithAWord", "start\nback now\n", 2, "back takes no arguments"},
                      BadScenario{"PrefAfterStart", "start\npref a int 1\n", 2, "pref comes before start"},
                      BadScenario{"PrefIntTooLarge", "pref a int 2147483648\nstart\n", 1, "a 32-bit whole number"},
                      BadScenario{"PrefLineFloatInfinite", "pref a float inf\nstart\n", 1, "a finite number"},
                      BadScenario{"PrefUnknownType", "pref a bool 1\nstart\n", 1, "pref KEY int|float|str|str-base64 VALUE"},
                      BadScenario{"PrefBadBase64", "pref a str-base64 abc\nstart\n", 1, "not base64"},
                      BadScenario{"CostumeFileNotBase64", "costume-file ***\nstart\n", 1, "costume-file BASE64: not base64"},
                      BadScenario{"AdCloseWithAWord", "start\nad close now\n", 2, "ad NEXT"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends of every bound are inside it, a leading byte-order mark is skipped, and the numbers
// arrive as written.
TEST(ScenarioParse, BoundsAreInclusiveAndAByteOrderMarkIsSkipped) {
    // Mixes both line endings: the first two lines end in CR LF and the rest in LF alone, so a
    // carriage return left on a word would make `start` an unknown command. Each number is the
    // last one its bound admits or a plain value whose exact arrival is checked below.
    auto parsed = crossroads::ParseScenario(
        "\xEF\xBB\xBF# a note\r\nstart\r\nwait 3600\nframes 216000\nwait-until active /A timeout 0\n"
        "play-to-win timeout 3600\nexpect active LoaderView.loadingIndicators[9999]\nchoose 9999\n"
        "expect pref-int x -2147483648\nexpect pref-float y -0.25\nexpect coins 0\nexpect level 2147483647\n"
        "expect worn HAT jungleHat\nexpect worn -2147483648 x\nexpect worn 9 carpet1\nexpect sprite /Hero/Hat \"hat 2\"\n",
        Registry());
    // The message streamed here is evaluated only when the assertion fails. That is why std::get
    // for the error may stand in it: on a successful parse it would throw.
    ASSERT_TRUE(std::holds_alternative<crossroads::Scenario>(parsed)) << std::get<crossroads::ScenarioError>(parsed).reason;
    const auto& c = std::get<crossroads::Scenario>(parsed).commands;
    // Fatal because the checks below index up to 14. The note on the first line is not counted as
    // a command.
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].name, "start");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].seconds, 3600);
    EXPECT_EQ(c[2].count, 216000);
    EXPECT_EQ(c[3].timeout, 0);
    EXPECT_EQ(c[4].timeout, 3600);
    EXPECT_EQ(c[5].condition.target.index, 9999);
    EXPECT_EQ(c[6].count, 9999);
    // Both ends of the 32-bit range are compared exactly, here and for the level below. A double
    // holds them without rounding, while a float would turn 2147483647 into 2147483648.
    EXPECT_EQ(c[7].condition.number, -2147483648.0);
    EXPECT_EQ(c[8].condition.number, -0.25);
    EXPECT_EQ(c[10].condition.number, 2147483647.0);
    // A slot given by name arrives as its number, HAT as 1, so the named and the numbered form
    // fill the same field. The item's id travels separately, in the condition's text.
    EXPECT_EQ(c[11].condition.number, 1);
    EXPECT_EQ(c[11].condition.text, "jungleHat");
    EXPECT_EQ(c[12].condition.number, -2147483648.0);
    EXPECT_EQ(c[13].condition.number, 9);
    // The leading slash marks the target as an object path and is not stored with it.
    EXPECT_EQ(c[14].condition.target.path, "Hero/Hat");
    EXPECT_EQ(c[14].condition.text, "hat 2");
}

TEST(ScenarioParse, TheFileItselfIsBounded) {
    std::string many = "start\n";
    // Starts at 1 because `start` already counts as a command. With the limit at 10000 this adds
    // 9999 lines, which makes the text exactly full: 10000 commands on 10000 lines.
    for (std::size_t i = 1; i < crossroads::ScenarioLimits::kMaxCommands; ++i) many += "frames 1\n";
    auto full = crossroads::ParseScenario(many + "\n# blank lines and notes are no commands\n", Registry());
    EXPECT_TRUE(std::holds_alternative<crossroads::Scenario>(full));

    auto over = crossroads::ParseScenario(many + "\nframes 1\n", Registry());
    ASSERT_TRUE(std::holds_alternative<crossroads::ScenarioError>(over));
    EXPECT_EQ(std::get<crossroads::ScenarioError>(over).line, 10002);
    EXPECT_NE(std::get<crossroads::ScenarioError>(over).reason.find("more than 10000 commands"), std::string::npos);

    auto huge = crossroads::ParseScenario(std::string(crossroads::ScenarioLimits::kMaxBytes + 1, '\n'), Registry());
    ASSERT_TRUE(std::holds_alternative<crossroads::ScenarioError>(huge));
    EXPECT_EQ(std::get<crossroads::ScenarioError>(huge).line, 0);
    EXPECT_NE(std::get<crossroads::ScenarioError>(huge).reason.find("larger than"), std::string::npos);
}

TEST(ScenarioFile, IsReadUpToItsBoundAndAFolderIsNamedAsOne) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("crossroads-scenario-file-" + std::to_string(::getpid()));
    // The folder carries the extension of a scenario file, so its name alone does not give it
    // away.
    std::filesystem::create_directories(dir / "folder.scn");
    // The pair brackets the bound: exactly kMaxBytes must be read whole, one byte more must be
    // refused. Binary mode writes each newline as one byte, which keeps the sizes exact.
    std::ofstream(dir / "fits.scn", std::ios::binary) << std::string(crossroads::ScenarioLimits::kMaxBytes, '\n');
    std::ofstream(dir / "over.scn", std::ios::binary) << std::string(crossroads::ScenarioLimits::kMaxBytes + 1, '\n');
    std::string error;
    auto fits = crossroads::ReadScenarioFile(dir / "fits.scn", error);
    ASSERT_TRUE(fits) << error;
    EXPECT_EQ(fits->size(), crossroads::ScenarioLimits::kMaxBytes);
    EXPECT_FALSE(crossroads::ReadScenarioFile(dir / "over.scn", error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(crossroads::ReadScenarioFile(dir / "folder.scn", error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    // A device that never ends and has no useful size to ask for beforehand. The call can return
    // only if the reading itself stops at the bound.
    EXPECT_FALSE(crossroads::ReadScenarioFile("/dev/zero", error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// With the settings the run starts from, a `set` that the start would refuse is a malformed line.
TEST(ScenarioParse, SetValuesAreCheckedAgainstTheSettingsDeclarations) {
    // The declarations come from the default settings file, so the bounds named in the cases below
    // are those of that file. The other parse calls here pass no settings, and an unknown name or
    // bad value in a `set` then gets past the parser.
    auto settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    struct Case {
        const char* text;
        int line;  // 0: accepted
        const char* reason;
    };
    for (const Case& c : {Case{"set adSimFillRate 0.5\nset randomSeed -4\nstart\n", 0, ""},
                          Case{"set randomSeed 4\nset adSimFillRate 2\nstart\n", 2,
                               "setting adSimFillRate in the scenario must be between 0 and 1"},
                          Case{"set adSimLoadDelay nan\nstart\n", 1, "finite"},
                          Case{"set startLevel -1\nstart\n", 1, "0 or more"},
                          Case{"set noSuchSetting 1\nstart\n", 1, "unknown setting noSuchSetting"}}) {
        auto parsed = crossroads::ParseScenario(c.text, Registry(), &settings);
        if (c.line == 0) {
            EXPECT_TRUE(std::holds_alternative<crossroads::Scenario>(parsed)) << c.text;
            // An accepted text has no error to take out of the variant, so the checks below do not
            // apply to it.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<crossroads::ScenarioError>(parsed)) << c.text;
        auto error = std::get<crossroads::ScenarioError>(parsed);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

TEST(ScenarioParse, QuotedWordsAndCommentsSplitAsWritten) {
    std::string error;
    // The quotes group "Level 12" into one word and are dropped from it. The unquoted # ends the
    // line, so nothing of the note becomes a word.
    auto words = crossroads::SplitWords(R"(expect text Menu.title "Level 12" # the menu)", error);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"expect", "text", "Menu.title", "Level 12"}));
}

// A one-scene game: a button and a second one behind a cover.
struct RunnerTest : ::testing::Test {
    // Each test builds this folder anew and the destructor removes it, so a process can reuse the
    // path from one test to the next. The process id separates processes that run side by side.
    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("crossroads-runner-" + std::to_string(::getpid()));
    // The stream outlives the runners that write to it and is never emptied by Run. A test that
    // runs several scripts must clear it in between.
    std::ostringstream out;
    RunnerTest() {
        std::filesystem::create_directories(content / "scenes");
        // Writes one 300 by 200 element as a child of object 1, the canvas. Both anchors lie in
        // the middle of the parent, so x and y are offsets from the centre of the screen.
        auto ui = [](int id, const char* name, float x, float y, const char* comps) {
            std::ostringstream o;
            o << R"({"id": )" << id << R"(, "name": ")" << name << R"(", "parent": 1, "transform": {"type": "RectTransform",
                "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [)" << x << ", " << y
              << R"(], "sizeDelta": [300, 200]}, "components": [)" << comps << "]}";
            return o.str();
        };
        // Covered and Cover share the place (0, -400) and the same size, and Cover comes later
        // among the siblings, so it lies on top and takes the tap. Open and Picture stand clear of
        // them. The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a run reads it.
        std::ofstream(content / "scenes" / "Preloader.json")
            << R"({"objects": [{"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]},)"
            << ui(2, "Open", 0, 400, R"({"type": "Image"}, {"type": "Button"})") << ","
            << ui(3, "Covered", 0, -400, R"({"type": "Image"}, {"type": "Button"})") << ","
            << ui(4, "Cover", 0, -400, R"({"type": "Image"})") << ","
            << ui(5, "Picture", 0, 0, R"({"type": "Image", "fields": {"sprite": "Sprites/star"}})") << "]}";
        // The PNG signature and header are all a headless run reads of an image.
        std::filesystem::create_directories(content / "Sprites");
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 8, 0, 0, 0, 8};
        // Written by length and not inserted as text, because the array contains zero bytes, at
        // which a string would end.
        std::ofstream(content / "Sprites" / "star.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    }
    ~RunnerTest() override { std::filesystem::remove_all(content); }
    // Parses the script without settings and plays it on this fixture's content. The result is the
    // runner's exit status, 0 when the script held and 1 when a command failed.
    int Run(const std::string& text) {
        auto parsed = crossroads::ParseScenario(text, Registry());
        if (auto* e = std::get_if<crossroads::ScenarioError>(&parsed)) {
            ADD_FAILURE() << e->line << ": " << e->reason;
            // Neither of the statuses the tests expect, so a script that does not parse cannot
            // pass for a run that failed as intended.
            return 2;
        }
        crossroads::RunnerOptions options;
        options.contentDir = content;
        crossroads::ScenarioRunner runner(options, out);
        return runner.Run(std::get<crossroads::Scenario>(parsed));
    }
};

TEST_F(RunnerTest, TapReachesAnUncoveredButtonThroughTheRealInputPath) {
    EXPECT_EQ(Run("start\nframes 2\ntap /Canvas/Open\n"), 0) << out.str();
}

TEST_F(RunnerTest, TapFailsNamingWhatTheCoverTook) {
    // Covered exists and is active; only what lies over it makes the tap fail. The last line would
    // hold if it were played, so the status of 1 can come only from the tap.
    EXPECT_EQ(Run("start\nframes 2\ntap /Canvas/Covered\nexpect active /Canvas\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 3: tap /Canvas/Covered"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("hit Cover"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("expect active /Canvas"), std::string::npos);  // the run stopped there
}

TEST_F(RunnerTest, WaitUntilGivesUpAfterItsTimeoutWithWhatItFound) {
    // The path matches nothing in the scene, so the wait can end only by its time-out. The report
    // must give the limit as written and what the last look found.
    EXPECT_EQ(Run("start\nwait-until active /Nowhere timeout 0.5\n"), 1);
    EXPECT_NE(out.str().find("still not after 0.5 s: no object at /Nowhere"), std::string::npos) << out.str();
}

TEST_F(RunnerTest, LogConditionsSeeOnlyLinesSinceStartAndInactiveHoldsForMissingObjects) {
    // All three conditions must hold for status 0: a text that was not logged, an object that does
    // not exist counted as inactive, and one that does exist counted as active.
    EXPECT_EQ(Run("start\nframes 1\nexpect no-log \"ZZZ\"\nexpect inactive /Gone\nexpect active /Canvas/Cover\n"), 0)
        << out.str();
}

TEST_F(RunnerTest, SpriteReadsTheImageAndSaysWhatIsDrawnInstead) {
    struct Case {
        const char* condition;
        int exit;
        const char* found;
    };
    // One image with a sprite, one without, an object with neither an Image nor a SpriteRenderer,
    // and a worn condition in a scene that has no wardrobe controller: each failure has its own
    // explanation. The name to match is `star`, the last part of the path Sprites/star, and the
    // report shows both.
    for (const Case& c : {Case{"sprite /Canvas/Picture star", 0, ""},
                          Case{"sprite /Canvas/Picture moon", 1, "the sprite \"star\" (Sprites/star)"},
                          Case{"sprite /Canvas/Cover star", 1, "no sprite drawn"},
                          Case{"sprite /Canvas star", 1, "no SpriteRenderer or Image on Canvas"},
                          Case{"worn HAT jungleHat", 1, "no live CostumizationSystemController"}}) {
        // Without this a report left by an earlier case could satisfy the search below. A case
        // that succeeds has an empty `found`, which is found in any text, so only its exit status
        // counts.
        out.str("");
        EXPECT_EQ(Run(std::string("start\nframes 1\nexpect ") + c.condition + "\n"), c.exit) << out.str();
        EXPECT_NE(out.str().find(c.found), std::string::npos) << out.str();
    }
}

// A scroll view of ten cells in two columns (a 1080-high list in an 800-high view, clamped): a
// cell below the view cannot be tapped until a drag or the wheel brings it up.
struct ScrollRunnerTest : RunnerTest {
    // The base constructor has already made the folders and written its own scene. Opening the
    // same file again below truncates it, so this scene replaces the buttons while the rest of the
    // content stays.
    ScrollRunnerTest() {
        std::ostringstream scene;
        scene << R"({"objects": [{"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]},
              {"id": 2, "name": "View", "parent": 1, "transform": {"type": "RectTransform", "sizeDelta": [600, 800]},
               "components": [{"type": "Image"}, {"type": "RectMask2D"}, {"type": "ScrollRect", "fields": {"content": {"ref": 3},
                 "horizontal": false, "movementType": 2, "inertia": false, "scrollSensitivity": 100}}]},
              {"id": 3, "name": "Content", "parent": 2, "transform": {"type": "RectTransform", "anchorMin": [0, 1],
                 "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [200, 200], "spacing": [10, 10],
                 "padding": [20, 20, 20, 20], "constraint": 1, "constraintCount": 2}},
                 {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}]})";
        // Ids 10 to 19 keep clear of the canvas, view and content above. The grid places the cells
        // two to a row in this order, so Cell 9 is the second one of the fifth and last row.
        for (int i = 0; i < 10; ++i)
            scene << R"(, {"id": )" << 10 + i << R"(, "name": "Cell )" << i
                  << R"(", "parent": 3, "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}, {"type": "Button"}]})";
        scene << "]}";
        std::ofstream(content / "scenes" / "Preloader.json") << scene.str();
    }
};

TEST_F(ScrollRunnerTest, DragAndWheelBringAClippedCellWithinReach) {
    struct Case {
        const char* name;
        const char* lines;
        int exit;
        const char* found;
    };
    // Five rows of 200 with four gaps of 10 and padding of 20 at both ends make 1080, so the
    // 800-high view can scroll by 280. Cell 9 spans 860 to 1060 from the top of the list. A drag
    // of 300, or three wheel steps of 100, is clamped to 280 and shows it whole. A drag of 100
    // shows 100 to 900: the cell's middle, at 960, stays clipped, so a tap aimed there would miss.
    for (const Case& c : {Case{"ClippedAway", "tap \"/Canvas/View/Content/Cell 9\"\n", 1, "hit nothing"},
                          Case{"DraggedIntoView", "drag /Canvas/View 0 300\ntap \"/Canvas/View/Content/Cell 9\"\n", 0, ""},
                          // Only its top 40 pixels show: the tap aims at them.
                          Case{"PartlyShowing", "drag /Canvas/View 0 100 0.5\ntap \"/Canvas/View/Content/Cell 9\"\n", 0, ""},
                          Case{"DraggedFromACell", "drag \"/Canvas/View/Content/Cell 0\" 0 300\ntap \"/Canvas/View/Content/Cell 9\"\n", 0, ""},
                          Case{"WheeledIntoView", "wheel /Canvas/View -3\ntap \"/Canvas/View/Content/Cell 9\"\n", 0, ""},
                          Case{"WheelOverAClippedCell", "wheel \"/Canvas/View/Content/Cell 9\" -3\n", 1, "hit nothing"},
                          Case{"DragFromAClippedCell", "drag \"/Canvas/View/Content/Cell 9\" 0 300\n", 1, "hit nothing"}}) {
        out.str("");
        EXPECT_EQ(Run(std::string("start\nframes 2\n") + c.lines), c.exit) << c.name << "\n" << out.str();
        EXPECT_NE(out.str().find(c.found), std::string::npos) << c.name << "\n" << out.str();
    }
}

// The main camera draws everything but the hero's layer; a second one, above it, shows that
// layer over the upper half of the screen from 50 units to the right.
struct CamerasRunnerTest : RunnerTest {
    // Layer 8 is bit 256 of a culling mask, and -257 is every bit but that one, so no layer is
    // drawn by both cameras. The larger depth puts the hero camera on top, and its rectangle
    // starts at half the height. Door lies below the main camera's centre, outside that upper
    // half.
    CamerasRunnerTest() {
        std::ofstream(content / "scenes" / "Preloader.json") << R"({"objects": [
            {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "fields": {"cullingMask": -257}}]},
            {"id": 2, "name": "Hero Camera", "transform": {"position": [50, 0, -10]},
             "components": [{"type": "Camera", "fields": {"depth": 1, "rect": [0, 0.5, 1, 0.5], "cullingMask": 256}}]},
            {"id": 3, "name": "Hero", "layer": 8, "transform": {"position": [50, 1, 0]}, "components": [{"type": "BoxCollider2D"}]},
            {"id": 4, "name": "Door", "transform": {"position": [0, -2, 0]}, "components": [{"type": "BoxCollider2D"}]},
            {"id": 5, "name": "Lost", "layer": 8, "transform": {"position": [0, 0, 0]}, "components": [{"type": "BoxCollider2D"}]}]})";
    }
};

TEST_F(CamerasRunnerTest, TapOnASceneObjectGoesThroughTheCameraThatShowsIt) {
    struct Case {
        const char* target;
        int exit;
        const char* found;
    };
    // Hero, at x = 50, is in front of the camera that draws its layer. Door is on the default
    // layer and is reached through the main camera. Lost stands right before the main camera,
    // which skips its layer, while the camera that draws the layer is 50 units away: a check of
    // position alone would wrongly tap it.
    for (const Case& c : {Case{"/Hero", 0, ""}, Case{"/Door", 0, ""},
                          // Its layer is the hero camera's, which looks elsewhere.
                          Case{"/Lost", 1, "no camera shows Lost on screen"}}) {
        out.str("");
        EXPECT_EQ(Run(std::string("start\nframes 2\ntap ") + c.target + "\n"), c.exit) << c.target << "\n" << out.str();
        EXPECT_NE(out.str().find(c.found), std::string::npos) << c.target << "\n" << out.str();
    }
}

TEST_F(RunnerTest, UnknownSettingFailsTheStart) {
    // Run parses without settings, so the unknown name passes the parser and is refused only when
    // the game starts. That makes it a failed run with status 1, not a malformed script.
    EXPECT_EQ(Run("set noSuchSetting 3\nstart\n"), 1);
    EXPECT_NE(out.str().find("noSuchSetting"), std::string::npos) << out.str();
}

}  // namespace

namespace {

// Watches the run's HTTP layer after every frame, as a window front end would see the game.
class OfflineWatch : public crossroads::ScenarioWindow {
public:
    // One entry for each frame shown, in order, and kept across a restart because the watch
    // belongs to the test and not to the game.
    std::vector<bool> seen;
    void HostStarted(crossroads::GameHost&) override {}
    void HostStopping(crossroads::GameHost&) override {}
    // Takes the host from the call each time and stores no pointer to it, so a restart of the game
    // leaves nothing stale behind.
    bool Frame(crossroads::GameHost& host) override {
        seen.push_back(host.http().offline());
        return true;
    }
    std::optional<std::string> Screenshot(crossroads::GameHost&, const std::filesystem::path&) override { return std::nullopt; }
};

// A recorded run writes the settings and player data it started from (every value type, a text
// that needs quoting and one that needs Base64; no secret), then the input, ad answers and network changes at their
// frames; replaying the recording lays the same data and plays the same input.
TEST_F(RunnerTest, ARecordingCarriesTheStartingDataAndTheInputAndReplays) {
    // Inside the content folder, so the fixture's destructor removes the recording too.
    auto file = content / "rec.scn";
    // The doubled escapes are for C++: the script itself reads "say \"hi\" # now", where the
    // quotes keep the # from starting a note. The `pref` lines stand before `start` because they
    // are data the game starts with, and the parser refuses them later.
    auto parsed = crossroads::ParseScenario(
        "set adSimRewardedLength 3\nset secretKey Zz9Zz9Zz\n"
        "pref level int 7\npref volume float 0.25\npref name str \"say \\\"hi\\\" # now\"\n"
        "pref note str-base64 bGluZQpicmVhaw==\nstart\nframes 2\nnetwork offline\ntap /Canvas/Open\n"
        "ad next rewarded finish\nback\nframes 3\nexpect pref-int level 7\n",
        Registry());
    ASSERT_TRUE(std::holds_alternative<crossroads::Scenario>(parsed)) << std::get<crossroads::ScenarioError>(parsed).reason;
    {
        // The block ends the first runner before its recording is read back.
        crossroads::RunnerOptions options;
        options.contentDir = content;
        options.recordFile = file;
        crossroads::ScenarioRunner runner(options, out);
        ASSERT_EQ(runner.Run(std::get<crossroads::Scenario>(parsed)), 0) << out.str();
    }
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newline in front ties each piece to the beginning of a line. The seed appears although
    // the script never set it, since a replay needs it. The last piece is one text, so it also
    // fixes the order: the tap has become a press, a frame, a release and a frame. Its height is
    // (960 + 400) / 1920 = 0.70833, counted from the bottom, and its x is 540 / 1080 = 0.5.
    for (const char* line : {"\nset adSimRewardedLength 3\n", "\nset randomSeed 1\n", "\npref level int 7\n",
                             "\npref volume float 0.25\n", "\npref name str \"say \\\"hi\\\" # now\"\n",
                             "\npref note str-base64 bGluZQpicmVhaw==\n",
                             // Open sits 400 points above the middle of the 1080 x 1920 canvas.
                             "\nstart\nframes 2\nnetwork offline\npress 0.50000 0.70833\nframes 1\nrelease 0.50000 0.70833\n"
                             "frames 1\nad next rewarded finish\nback\nframes 3\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
    // A secret setting is named, never written.
    EXPECT_NE(text.find("# the secret setting secretKey differs from the shipped one and is not recorded"), std::string::npos);
    // Searches the whole file for the value, notes included, not just for a `set` line.
    EXPECT_EQ(text.find("Zz9Zz9Zz"), std::string::npos) << text;
    auto replay = crossroads::ParseScenario(text, Registry());
    ASSERT_TRUE(std::holds_alternative<crossroads::Scenario>(replay)) << std::get<crossroads::ScenarioError>(replay).reason;
    // Fresh options without a record file, so the replay does not write over what it came from.
    // The recorded text must parse and play to status 0 by the same path as a script written by
    // hand.
    crossroads::RunnerOptions options;
    options.contentDir = content;
    crossroads::ScenarioRunner runner(options, out);
    EXPECT_EQ(runner.Run(std::get<crossroads::Scenario>(replay)), 0) << out.str();
}

TEST_F(RunnerTest, NetworkOfflineAndOnlineDriveTheHttpLayerAcrossRestarts) {
    // Each `frames 1` gives the watch one look, so the script yields four: before the change,
    // after going offline, after the restart and after coming back online.
    auto parsed = crossroads::ParseScenario(
        "start\nframes 1\nnetwork offline\nframes 1\nrestart-app\nframes 1\nnetwork online\nframes 1\n", Registry());
    ASSERT_TRUE(std::holds_alternative<crossroads::Scenario>(parsed));
    // The runner gets only a pointer to the watch, so the watch is declared first and outlives it.
    OfflineWatch watch;
    crossroads::RunnerOptions options;
    options.contentDir = content;
    options.window = &watch;
    crossroads::ScenarioRunner runner(options, out);
    ASSERT_EQ(runner.Run(std::get<crossroads::Scenario>(parsed)), 0) << out.str();
    // The third value is the point of the test: the restarted game is still offline although no
    // command said so again. Exactly four entries also show that `network` and `restart-app` show
    // no frame of their own.
    EXPECT_EQ(watch.seen, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
