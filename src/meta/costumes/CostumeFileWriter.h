// Turns the worn list into the bytes of a costume file, record for record as the .NET writer of
// the game's earlier builds did, so that those builds and our reader read it back alike.
#pragma once

#include <cstdint>
#include <vector>

#include "meta/costumes/CostumeList.h"

class CostumeFileWriter {
public:
    // Throws CostumeFileError for a list that would not read back: a capacity below the number of
    // records or above the reader's bound, an id that is not UTF-8 or too long, a file over the
    // reader's size bound.
    static std::vector<std::uint8_t> Serialize(const CostumeList& list);
};
