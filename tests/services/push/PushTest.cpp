// The push initialiser on the desktop push layer: registered only when its dependencies are
// available, the token and the messages only logged, the token never.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/GameSceneFixture.h"
#include "platform/core/Log.h"
#include "services/push/FirebaseRemoutPushInitializator.h"

using sdk::PushDependencyStatus;

namespace {

// Checks what the push component logs and registers for each dependency status. PushScene starts a
// scene whose desktop SDK layer has a chosen status and the token below, captures log lines and
// runs the component for a few frames. The scene tests then deliver messages through the layer and
// count matching lines, so the log is their main evidence. The last test needs no scene: it
// follows each status text through the parser, the build settings and the SDK options.
constexpr const char* kToken = "tok-0123456789abcdef-known";

struct PushScene : scenetest::GameSceneFixture {
    std::vector<std::string> lines;
    // Declared after lines, which the callback fills, and initialised after the base fixture:
    // output from the fixture's own setup is not captured, but everything from the creation of the
    // component on is.
    int sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    FirebaseRemoutPushInitializator* push = nullptr;

    // Static because it runs in the initialiser list, before the base class and the members exist.
    static sdk::DesktopSdkOptions Options(PushDependencyStatus status) {
        sdk::DesktopSdkOptions o;
        o.pushStatus = status;
        o.pushToken = kToken;
        return o;
    }
    explicit PushScene(PushDependencyStatus status) : GameSceneFixture(Options(status), 0.25f) {
        push = &Obj("Push").AddComponent<FirebaseRemoutPushInitializator>();
        // Four frames of 0.25 s make one second of game time. The tests check the registration
        // result straight after construction, so it has to arrive within these frames.
        Frames(4);
    }
    // Runs before lines is destroyed and before the base fixture shuts the engine down, so
    // shutdown output cannot reach a dead vector.
    ~PushScene() { engine::Log::RemoveSink(sink); }

    // Counts lines that contain the text, not its occurrences: a line holding it twice adds one.
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

TEST(Push, AvailableRegistersAndLogsWithoutTheToken) {
    PushScene s(PushDependencyStatus::Available);
    // Compares addresses: the component must hold the layer's own default instance, not merely
    // some non-null one.
    EXPECT_EQ(s.push->app, &s.layers->push().DefaultInstance());
    EXPECT_EQ(s.LinesWith("Received Registration Token"), 1);
    s.layers->push().Deliver({"news-sender"});
    s.Frames(1);
    EXPECT_EQ(s.LinesWith("Received a new message from: news-sender"), 1);
    EXPECT_EQ(s.LinesWith("Could not resolve"), 0);
    // Searches every captured line for the whole token, so it also covers the registration line
    // counted above.
    EXPECT_EQ(s.LinesWith(kToken), 0);
}

// A sender's control characters are shown as "?", so that it cannot forge a log line.
TEST(Push, SenderCannotBreakTheLine) {
    PushScene s(PushDependencyStatus::Available);
    // No frame is stepped after this, so the line must be logged within Deliver itself.
    s.layers->push().Deliver({"evil\nReceived Registration Token\r\x1b[2J"});
    // The newline becomes the first "?", the carriage return and the escape character become the
    // two before "[2J". The forged text stays inside the one line that starts with the real
    // prefix.
    EXPECT_EQ(s.LinesWith("Received a new message from: evil?Received Registration Token??[2J"), 1);
}

class PushUnavailable : public testing::TestWithParam<PushDependencyStatus> {};

// Any other status is one error line naming it; nothing registers, so neither the token nor a
// message reaches the game.
TEST_P(PushUnavailable, OnlyLogged) {
    PushScene s(GetParam());
    EXPECT_EQ(s.push->app, nullptr);
    EXPECT_EQ(s.LinesWith("Could not resolve all Firebase dependencies: " + std::string(sdk::ToString(GetParam()))), 1);
    s.layers->push().Deliver({"news-sender"});
    s.Frames(2);
    // "Received" begins both the registration line and the message line, so one count of zero
    // rules out both, even after a delivery and two more frames.
    EXPECT_EQ(s.LinesWith("Received"), 0);
}

// Available is left out because it is the one status that registers. The generator turns each
// status into the test's name suffix, so ToString must give distinct texts of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Statuses, PushUnavailable,
                         testing::Values(PushDependencyStatus::UnavailableDisabled, PushDependencyStatus::UnavailableInvalid,
                                         PushDependencyStatus::UnavailableMissing,
                                         PushDependencyStatus::UnavailablePermission,
                                         PushDependencyStatus::UnavailableUpdateRequired,
                                         PushDependencyStatus::UnavailableUpdating, PushDependencyStatus::UnavailableOther),
                         [](const auto& info) { return std::string(sdk::ToString(info.param)); });

// Every status has its value of the build setting, which the settings accept and the layer
// is given; other texts are refused.
TEST(PushDependencyStatusSetting, EachStatusHasItsValue) {
    const std::vector<std::pair<const char*, PushDependencyStatus>> names = {
        {"available", PushDependencyStatus::Available},
        {"unavailable-disabled", PushDependencyStatus::UnavailableDisabled},
        {"unavailable-invalid", PushDependencyStatus::UnavailableInvalid},
        {"unavailable-missing", PushDependencyStatus::UnavailableMissing},
        {"unavailable-permission", PushDependencyStatus::UnavailablePermission},
        {"unavailable-update-required", PushDependencyStatus::UnavailableUpdateRequired},
        {"unavailable-updating", PushDependencyStatus::UnavailableUpdating},
        {"unavailable-other", PushDependencyStatus::UnavailableOther},
    };
    engine::BuildSettings settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    // Read before the loop, whose overrides change this same settings object.
    EXPECT_EQ(sdk::DesktopSdkOptionsFrom(settings, {}).pushStatus, PushDependencyStatus::Available) << "the default";
    for (auto& [text, status] : names) {
        EXPECT_EQ(sdk::ParsePushDependencyStatus(text), status) << text;
        // ASSERT rather than EXPECT: if the override were refused, the settings would still hold
        // the previous round's status and the next check would mislead.
        ASSERT_NO_THROW(settings.ApplyOverride(std::string("pushDependencyStatus=") + text, "the test")) << text;
        EXPECT_EQ(sdk::DesktopSdkOptionsFrom(settings, {}).pushStatus, status) << text;
    }
    // The value must be complete: "missing" without its "unavailable-" prefix is refused with an
    // exception, while the parser below reports a bad text as nullopt.
    EXPECT_THROW(settings.ApplyOverride("pushDependencyStatus=missing", "the test"), engine::SettingsError);
    // Matching is case-sensitive: "available" is accepted, "Available" is not.
    EXPECT_EQ(sdk::ParsePushDependencyStatus("Available"), std::nullopt);
    EXPECT_EQ(sdk::ParsePushDependencyStatus(""), std::nullopt);
}

}  // namespace
