// A media root lends pictures and sounds to the resources, after their own roots, and never
// templates or records: those of downloaded content have a reader of their own.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "platform/scene/Engine.h"

namespace {

struct MediaFiles {
    testsupport::TempDir shipped, media;
    engine::Engine engine{{shipped.path()}};
    MediaFiles() { engine.resources().AddMediaRoot(media.path()); }
    static void Put(const std::filesystem::path& root, const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        testsupport::WriteFile(root / rel, text);
    }
};

TEST(MediaRoot, LendsPicturesAfterTheRootsButNoTemplates) {
    MediaFiles f;
    MediaFiles::Put(f.media.path(), "Sprites/Far/moon.png", "m");
    MediaFiles::Put(f.media.path(), "Sprites/both.png", "media");
    MediaFiles::Put(f.shipped.path(), "Sprites/both.png", "shipped");
    MediaFiles::Put(f.media.path(), "Levels/Level30.json", R"({"objects": [{"id": 1, "name": "L", "parent": null}]})");
    auto& resources = f.engine.resources();

    ASSERT_TRUE(resources.FilePath("Sprites/Far/moon.png"));
    EXPECT_EQ(*resources.FilePath("Sprites/Far/moon.png"), f.media.path() / "Sprites/Far/moon.png");
    EXPECT_EQ(*resources.FilePath("Sprites/both.png"), f.shipped.path() / "Sprites/both.png") << "the roots come first";
    EXPECT_FALSE(resources.FilePath("Levels/Level30.json"));
    EXPECT_FALSE(resources.Exists("Levels/Level30"));
    EXPECT_FALSE(resources.FilePath("../media/Sprites/Far/moon.png"));
}

}  // namespace
