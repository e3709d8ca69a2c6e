// The page copies the data folder to IndexedDB after a frame only when StoredFiles saw a change:
// every kind of change a store makes must show, and a frame that stored nothing must not.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>

#include "StoredFiles.h"

namespace {

// The random number in the folder's name keeps runs at the same time apart. Each test starts with
// one file at the top and one in a subfolder, so changes at both depths can be tried.
class StoredFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("crossroads-stored-" + std::to_string(seed()));
        std::filesystem::create_directories(dir / "content");
        Write(dir / "prefs.sqlite", "one");
        Write(dir / "content" / "Level28.json", "{}");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the new size and time are on
    // disk before the next look.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path dir;
};

struct Change {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST_F(StoredFilesTest, EachChangeShowsOnceAndAQuietFrameShowsNone) {
    const Change changes[] = {
        {"a file rewritten at the same size",
         [](auto& d) {
             // "one" and "two" are both 3 bytes, so the size gives nothing away. Moving the write
             // time on by two seconds makes it differ even where file times are coarse.
             Write(d / "prefs.sqlite", "two");
             std::filesystem::last_write_time(d / "prefs.sqlite",
                                              std::filesystem::last_write_time(d / "prefs.sqlite") + std::chrono::seconds(2));
         }},
        {"a file grown", [](auto& d) { Write(d / "prefs.sqlite", "three"); }},
        {"a file added", [](auto& d) { Write(d / "costumSave.dat", "x"); }},
        {"a file in a folder removed", [](auto& d) { std::filesystem::remove(d / "content" / "Level28.json"); }},
        {"a file renamed", [](auto& d) { std::filesystem::rename(d / "costumSave.dat", d / "costumSave.dat.damaged"); }},
    };
    crossroads::web::StoredFiles stored(dir);
    // The first answer is ignored; this look only settles the starting point for the ones that
    // follow.
    stored.Changed();
    EXPECT_FALSE(stored.Changed()) << "nothing happened";
    for (const auto& change : changes) {
        change.make(dir);
        EXPECT_TRUE(stored.Changed()) << change.name;
        EXPECT_FALSE(stored.Changed()) << change.name << ", looked at again";
    }
}

// Watching a folder that does not exist must neither throw nor keep reporting a change; its first
// file then counts as one.
TEST_F(StoredFilesTest, AMissingFolderIsNoChangeAndItsArrivalIsOne) {
    crossroads::web::StoredFiles stored(dir / "later");
    stored.Changed();
    EXPECT_FALSE(stored.Changed());
    std::filesystem::create_directories(dir / "later");
    Write(dir / "later" / "prefs.sqlite", "x");
    EXPECT_TRUE(stored.Changed());
}

}  // namespace
