// Any bytes as a level source: refused with a message, or read and written as a level file that
// is JSON and comes out the same each time; never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "levels/source/LevelFileWriter.h"
#include "levels/source/LevelSourceReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    levelsource::LevelSource source;
    try {
        source = levelsource::LevelSourceReader::Read(text);
    } catch (const levelsource::LevelSourceError& e) {
        if (std::string_view(e.what()).empty()) std::abort();
        return 0;
    }
    std::string level;
    try {
        level = levelsource::LevelFileWriter::Write(source);
    } catch (const levelsource::LevelSourceError&) {
        return 0;  // a raw object naming what is not there
    }
    if (levelsource::LevelFileWriter::Write(source) != level) std::abort();
    if (!nlohmann::json::accept(level)) std::abort();
    return 0;
}
