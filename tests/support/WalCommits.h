// How many transactions a preference store has committed to its write-ahead log since the log
// was last emptied: each commit is one flush to the disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "TempDir.h"

namespace testsupport {

inline int CommitsInLog(const std::filesystem::path& store) {
    std::string log = ReadFile(store.string() + "-wal");
    if (log.size() < 32) return 0;
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(log[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(log[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(log[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(log[at + 3]));
    };
    std::size_t pageSize = be32(8);
    unsigned salt1 = be32(16), salt2 = be32(20);
    int commits = 0;
    // A frame is a 24-byte header and a page; a commit frame gives the database size in pages.
    // Frames left from before the log was restarted carry old salts and no longer count.
    for (std::size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize) {
        if (be32(at + 8) != salt1 || be32(at + 12) != salt2) break;
        if (be32(at + 4) != 0) ++commits;
    }
    return commits;
}

}  // namespace testsupport
