// Reads a level source strictly: bounded sizes and counts, every member known, every name
// resolved; a refusal says where (`steps[1].options[0].say`) and what is wrong.
#pragma once

#include <stdexcept>
#include <string_view>

#include "levels/source/LevelSource.h"

namespace levelsource {

class LevelSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelSourceReader {
public:
    static constexpr std::size_t kMaxProps = 64;
    static constexpr std::size_t kMaxSteps = 8;
    static constexpr std::size_t kMinOptions = 2;
    static constexpr std::size_t kMaxOptions = 4;
    static constexpr std::size_t kMaxEffects = 16;
    static constexpr int kMaxThenDepth = 4;
    static constexpr std::size_t kMaxRawObjects = 256;
    static constexpr std::size_t kMaxName = 64;
    static constexpr std::size_t kMaxText = 200;
    static constexpr std::size_t kMaxPath = 200;
    static constexpr int kFirstRawId = 10000;

    // Throws LevelSourceError.
    static LevelSource Read(std::string_view text);
};

}  // namespace levelsource
