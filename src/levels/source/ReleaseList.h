// The releases of the downloadable levels (content-remote/releases.json): each version and the
// range of levels it holds, with its notes. Read strictly; a refusal names the member.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace levelsource {

class ReleaseListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Release {
    std::uint64_t version = 0;
    int firstLevel = 0;  // both included
    int lastLevel = 0;
    std::string notes;
    bool Holds(int level) const { return level >= firstLevel && level <= lastLevel; }
};

class ReleaseList {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxReleases = 100;
    static constexpr std::size_t kMaxNotes = 4096;
    static constexpr int kMaxLevel = 100000;
    static constexpr std::uint64_t kMaxVersion = 1000000;

    // Versions rise from one release to the next. Throws ReleaseListError.
    static ReleaseList Read(std::string_view text);

    const std::vector<Release>& releases() const { return releases_; }
    std::optional<Release> Find(std::uint64_t version) const;

private:
    std::vector<Release> releases_;
};

}  // namespace levelsource
