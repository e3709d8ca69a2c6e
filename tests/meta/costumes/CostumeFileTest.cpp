// The costume file on disk: written whole or not at all, read with its path in every error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../../support/TempDir.h"
#include "meta/costumes/CostumeFile.h"
#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileFormat.h"
#include "platform/files/AtomicFile.h"

namespace {

// Gives bare names without the folder. directory_iterator promises no order, so a caller that
// expects more than one file has to sort the result.
std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename());
    return files;
}

// Returns "read" on success, a text that contains none of the mentions looked for below.
// Exceptions other than CostumeFileError pass through and fail the test.
std::string ReadError(const std::filesystem::path& file) {
    try {
        CostumeFile::Read(file);
        return "read";
    } catch (const CostumeFileError& e) {
        return e.what();
    }
}

TEST(CostumeFile, WriteReplacesTheListAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    auto file = CostumeFile::FileIn(dir.path());
    CostumeList first{{CostumeRecord{1, "jungleHat"}, CostumeRecord{2, "jungleTop"}}};
    // Capacity 16 and version 9 do not follow from a count of one record, so they come back only
    // if the file really stores them.
    CostumeList second{{CostumeRecord{0, "hair3"}}, 16, 9};
    CostumeFile::Write(file, first);
    EXPECT_EQ(CostumeFile::Read(file).records, first.records);
    CostumeFile::Write(file, second);
    auto back = CostumeFile::Read(file);
    EXPECT_EQ(back.records, second.records);
    EXPECT_EQ(back.capacity, 16);
    EXPECT_EQ(back.version, 9);
    EXPECT_EQ(Files(dir.path()), std::vector<std::filesystem::path>{"costumSave.dat"});
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may write, everyone
    // may read.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(CostumeFile, ARefusedListLeavesTheOldFileAsItWas) {
    testsupport::TempDir dir;
    auto file = CostumeFile::FileIn(dir.path());
    CostumeList kept{{CostumeRecord{1, "jungleHat"}}};
    CostumeFile::Write(file, kept);
    auto before = testsupport::ReadFile(file);
    // Two records do not fit the stated capacity of 1, so the list is refused. The old file must
    // then be the same byte for byte, with no temporary beside it.
    EXPECT_THROW(CostumeFile::Write(file, CostumeList{{CostumeRecord{1, "x"}, CostumeRecord{2, "y"}}, 1}), CostumeFileError);
    EXPECT_EQ(testsupport::ReadFile(file), before);
    EXPECT_EQ(Files(dir.path()).size(), 1u);
}

// A writer killed mid-write leaves its temporary behind; the next write clears it away.
TEST(CostumeFile, TemporariesOfAKilledWriterAreRemovedByTheNextWrite) {
    testsupport::TempDir dir;
    auto file = CostumeFile::FileIn(dir.path());
    // The name is built from the real prefix, so the next write takes it for a leftover of its
    // own.
    testsupport::WriteFile(dir / (engine::AtomicFile::TemporaryPrefix(file) + "a1b2c3"), "half a fi");
    // This name also starts with the costume file's name but lacks the temporary prefix, so the
    // clearing must leave it alone.
    testsupport::WriteFile(dir / "costumSave.dat.bak", "not ours");
    CostumeFile::Write(file, CostumeList{});
    auto files = Files(dir.path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::filesystem::path>{"costumSave.dat", "costumSave.dat.bak"}));
}

TEST(CostumeFile, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    testsupport::TempDir dir;
    // The parent folder is never created, and Write is expected to fail rather than create it.
    auto file = dir / "missing" / "costumSave.dat";
    try {
        CostumeFile::Write(file, CostumeList{});
        // Reached only when Write returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "written";
    } catch (const CostumeFileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(CostumeFile, ReadErrorsNameTheFileOnOneLine) {
    testsupport::TempDir dir;
    auto file = CostumeFile::FileIn(dir.path());
    std::pair<std::string, std::string> cases[] = {
        {"", "the file is empty"},
        {"not a binary formatter stream", "not a binary-formatter stream"},
        {std::string(CostumeFileFormat::kMaxFileBytes + 1, '\0'), "larger than the 1048576 bytes allowed"},
    };
    // Nothing has been written yet, so this checks that an absent file is also reported as a
    // CostumeFileError with its path.
    EXPECT_NE(ReadError(file).find(file.string()), std::string::npos);
    for (const auto& [bytes, mention] : cases) {
        testsupport::WriteFile(file, bytes);
        auto text = ReadError(file);
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(mention), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
    // Here the path is the folder itself, which exists but cannot be read as a file.
    EXPECT_NE(ReadError(dir.path()).find("not a regular file"), std::string::npos);
}

}  // namespace
