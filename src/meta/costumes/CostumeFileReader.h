// Turns the bytes of a costume file into the worn list, accepting what the game's earlier builds
// wrote and refusing anything else with a CostumeFileError of one line.
#pragma once

#include <cstdint>
#include <span>

#include "meta/costumes/CostumeList.h"

class CostumeFileReader {
public:
    static CostumeList Parse(std::span<const std::uint8_t> bytes);
};
