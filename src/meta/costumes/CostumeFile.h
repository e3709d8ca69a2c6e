// The player's costume file "costumSave.dat" in the data dir: the worn list read from it and
// written to it, the writing atomic so that a crash leaves the old list or the new one.
#pragma once

#include <filesystem>
#include <string_view>

#include "meta/costumes/CostumeList.h"

class CostumeFile {
public:
    static constexpr std::string_view FileName = "costumSave.dat";
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / FileName; }

    // Throws CostumeFileError, its text starting with the file's path, for a missing, unreadable
    // or invalid file.
    static CostumeList Read(const std::filesystem::path& file);
    // Throws CostumeFileError for a list that cannot be written (see CostumeFileWriter) or a file
    // that cannot be replaced; the old file then stays as it was.
    static void Write(const std::filesystem::path& file, const CostumeList& list);
};
