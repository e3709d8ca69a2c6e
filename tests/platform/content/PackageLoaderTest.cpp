// The package as the game scene's component: settings and data dir from the run, results in the
// engine's frame, the installed-content reader switched to what was installed.
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "platform/content/InstalledContent.h"
#include "platform/core/GameObject.h"
#include "platform/files/PersistentData.h"
#include "platform/scene/Engine.h"
#include "platform/settings/BuildSettings.h"

namespace contenttest {
namespace {

// The smallest template that loads: one object with a transform. The name is the one thing that
// differs, so a test can tell from it which version the reader returned.
std::string Template(const std::string& name) {
    return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "transform": {"type": "Transform"}}]})";
}

class PackageLoaderTest : public PackageFixture {
protected:
    // Sets up a run in which the loader finds its surroundings by itself: current settings, a data
    // dir scope and an engine with a scene. The overrides point it at the fault server and the
    // test's key, and they are in place before the component is created.
    PackageLoaderTest()
        : settings_(engine::BuildSettings::Load(engine::BuildSettings::DefaultFile())),
          folder_(data_.path()),
          reader_(engine_.registry(), InstalledContent::FolderIn(data_.path())) {
        settings_.ApplyOverride("contentAddress=" + server_.Address());
        settings_.ApplyOverride("contentPublicKey=" + keys_.publicHex);
        settings_.ApplyOverride("buildNumber=5");
        // Stores a pointer to a member, so the destructor has to clear it before settings_ goes
        // away.
        engine::BuildSettings::SetCurrent(&settings_);
        engine_.AddSystem(&pump_);
        auto object = engine::GameObject::Create("Loader");
        // The pointer is taken before the object is moved into the world below; afterwards
        // `object` can no longer be used to reach it.
        loader_ = &object->AddComponent<PackageLoader>();
        engine_.world().Attach(std::move(object), engine_.world().CreateScene("Game"));
        // The subscriptions are kept in members, so both handlers stay connected for as long as
        // the test runs.
        workEnds_ = loader_->OnWorkEnd.Subscribe([this] { ++ends_; });
        errors_ = loader_->OnError.Subscribe([this](const PackageError& e) { errorTexts_.push_back(e.message + ": " + e.inner); });
    }
    ~PackageLoaderTest() override {
        // The engine is shut down while the pump and the settings are still there, and only then
        // are they taken away.
        engine_.Shutdown();
        engine_.RemoveSystem(&pump_);
        engine::BuildSettings::SetCurrent(nullptr);
    }
    // Steps the engine until the condition holds or 20000 frames have passed, which is at least 20
    // seconds of sleeping. The sleep gives the server real time to answer, since frame time here
    // does not follow the clock. Returns the condition's last value, so a timeout gives false.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine_.Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Pumps the fixture's http_ once in each frame before the update, so network results arrive
    // inside Engine::Step.
    struct Pump : engine::IEngineSystem {
        engine::net::Http* http;
        explicit Pump(engine::net::Http* h) : http(h) {}
        void BeforeUpdate() override { http->Pump(); }
    };

    // The order counts: reader_ is built from engine_'s registry, so engine_ must come before it.
    engine::BuildSettings settings_;
    engine::PersistentData::Scope folder_;
    engine::Engine engine_;
    InstalledContent reader_;
    Pump pump_{&http_};
    PackageLoader* loader_ = nullptr;
    engine::Subscription workEnds_, errors_;
    int ends_ = 0;
    std::vector<std::string> errorTexts_;
};

TEST_F(PackageLoaderTest, AnUpdateEndsInTheFrameAndTheReaderSeesTheNewVersion) {
    Serve(Make(1, {{"levels/Level28.json", Template("First")}}));
    loader_->UpdateContent();
    // No frame has been stepped yet, so the count shows that the end is put off to a later frame.
    EXPECT_EQ(ends_, 0) << "nothing ends inside the call";
    ASSERT_TRUE(StepUntil([&] { return ends_ == 1; })) << (errorTexts_.empty() ? "" : errorTexts_[0]);
    EXPECT_EQ(loader_->InstalledVersion(), "1");
    ASSERT_NE(reader_.Load("levels/Level28"), nullptr);
    EXPECT_EQ(reader_.Load("levels/Level28")->name(), "First");

    // The same path is used again, so a reader that kept its earlier template would still answer
    // "First".
    Serve(Make(2, {{"levels/Level28.json", Template("Second")}}));
    loader_->UpdateContent();
    ASSERT_TRUE(StepUntil([&] { return ends_ == 2; }));
    EXPECT_EQ(reader_.Load("levels/Level28")->name(), "Second") << "the reader forgot the old version's templates";
    EXPECT_TRUE(errorTexts_.empty());
}

TEST_F(PackageLoaderTest, AFailedUpdateRaisesTheErrorAndNoWorkEnd) {
    Package p = Make(1, {{"levels/Level28.json", Template("First")}});
    // Picks a character that differs from the present one, so the signature is changed whatever it
    // was.
    p.signature[0] = p.signature[0] == 'a' ? 'b' : 'a';
    Serve(p);
    loader_->UpdateContent();
    ASSERT_TRUE(StepUntil([&] { return !errorTexts_.empty(); }));
    // Ten more frames give a wrong work end the time to show up; checking straight after the error
    // could miss it.
    for (int i = 0; i < 10; ++i) engine_.Step(1.f / 60.f);
    EXPECT_EQ(ends_, 0);
    EXPECT_NE(errorTexts_[0].find("signature"), std::string::npos) << errorTexts_[0];
    EXPECT_EQ(loader_->InstalledVersion(), PackageLoader::kEmptyVersion);
}

TEST_F(PackageLoaderTest, UpdateInfoArrivesInAFrameAndNothingWhenOffline) {
    // The lowest build, 9, is above the buildNumber of 5 set in the constructor.
    Serve(Make(3, {{"levels/Level28.json", Template("First")}}, /*minBuild=*/9));
    // The outer optional tells whether the callback has run, the inner one whether it brought any
    // information. A single optional could not tell "no answer yet" from "answered with nothing".
    std::optional<std::optional<UpdateInfo>> got;
    loader_->RequestUpdateInfo([&](std::optional<UpdateInfo> info) { got = info; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    EXPECT_EQ((*got)->status, UpdateStatus::NewBuildRequired);

    http_.SetOffline(true);
    // Without the reset, StepUntil would return at once on the earlier answer.
    got.reset();
    loader_->RequestUpdateInfo([&](std::optional<UpdateInfo> info) { got = info; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(*got);
    EXPECT_TRUE(errorTexts_.empty()) << "no connection is not an error of the package";
}

TEST_F(PackageLoaderTest, ARefusedAnswerGivesNoInformationAndRaisesTheError) {
    Package p = Make(1, {{"levels/Level28.json", Template("First")}});
    p.signature[0] = p.signature[0] == 'a' ? 'b' : 'a';
    Serve(p);
    std::optional<std::optional<UpdateInfo>> got;
    loader_->RequestUpdateInfo([&](std::optional<UpdateInfo> info) { got = info; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    // The caller gets the same empty answer as when offline; the difference is that a refused
    // package also raises OnError.
    EXPECT_FALSE(*got);
    ASSERT_EQ(errorTexts_.size(), 1u);
    EXPECT_NE(errorTexts_[0].find("signature"), std::string::npos) << errorTexts_[0];
}

TEST_F(PackageLoaderTest, LoadEndsOnceAndRollsADamagedVersionBackWithAnError) {
    Serve(Make(1, {{"levels/Level28.json", Template("First")}}));
    loader_->UpdateContent();
    ASSERT_TRUE(StepUntil([&] { return ends_ == 1; }));
    Serve(Make(2, {{"levels/Level28.json", Template("Second")}}));
    loader_->UpdateContent();
    ASSERT_TRUE(StepUntil([&] { return ends_ == 2; }));
    ASSERT_EQ(reader_.Load("levels/Level28")->name(), "Second");

    // The text differs from the template in version 2, so the check of the live version fails on
    // it.
    testsupport::WriteFile(data_.path() / "content" / "levels" / "Level28.json", "{}");
    loader_->Load();
    // A load that rolls back raises both the error and the work end, unlike a failed update, which
    // raises the error alone.
    ASSERT_TRUE(StepUntil([&] { return ends_ == 3; }));
    for (int i = 0; i < 10; ++i) engine_.Step(1.f / 60.f);
    EXPECT_EQ(ends_, 3) << "one work end per load";
    ASSERT_EQ(errorTexts_.size(), 1u);
    EXPECT_NE(errorTexts_[0].find("rolled back"), std::string::npos) << errorTexts_[0];
    EXPECT_EQ(loader_->InstalledVersion(), "1");
    // The reader has to drop "Second" after a rollback too, not just after an update.
    EXPECT_EQ(reader_.Load("levels/Level28")->name(), "First");
}

}  // namespace
}  // namespace contenttest
