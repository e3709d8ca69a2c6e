// Tells when the files of the player's data folder changed since the last look (sizes and
// times), so that the page copies them to IndexedDB after the frame that stored them.
#pragma once

#include <cstdint>
#include <filesystem>

namespace crossroads::web {

class StoredFiles {
public:
    explicit StoredFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // True when a file was added, removed, resized or rewritten since the last call.
    bool Changed();

private:
    std::uint64_t Fingerprint() const;

    std::filesystem::path folder_;
    std::uint64_t last_ = 0;
};

}  // namespace crossroads::web
