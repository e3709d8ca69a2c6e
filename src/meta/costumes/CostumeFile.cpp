/*
 * Joins file access to the costume parser and serializer, and turns file errors into
 * CostumeFileError so that callers catch one type.
 */
#include "meta/costumes/CostumeFile.h"

#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileFormat.h"
#include "meta/costumes/CostumeFileReader.h"
#include "meta/costumes/CostumeFileWriter.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/FileError.h"

CostumeList CostumeFile::Read(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine::BoundedFile::Read(file, CostumeFileFormat::kMaxFileBytes);
    } catch (const engine::FileError& e) {
        throw CostumeFileError(e.what());
    }
    try {
        return CostumeFileReader::Parse(bytes);
    } catch (const CostumeFileError& e) {
        // Parse sees only bytes and cannot name the file, so the path is put in front here.
        throw CostumeFileError(file.string() + ": " + e.what());
    }
}

void CostumeFile::Write(const std::filesystem::path& file, const CostumeList& list) {
    // The list is serialized in full before the file is touched, so a refused list leaves the old
    // file alone.
    auto bytes = CostumeFileWriter::Serialize(list);
    try {
        engine::AtomicFile::Replace(file, bytes);
    } catch (const engine::FileError& e) {
        throw CostumeFileError(e.what());
    }
}
