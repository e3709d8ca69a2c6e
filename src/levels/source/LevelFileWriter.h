// Writes the full level file of a source: every object, component and listener the wiring needs,
// with ids given in order, one object a line.
#pragma once

#include <string>

#include "levels/source/LevelSource.h"

namespace levelsource {

class LevelFileWriter {
public:
    static std::string Write(const LevelSource& source);
};

}  // namespace levelsource
