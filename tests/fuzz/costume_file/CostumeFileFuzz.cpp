// Any bytes as a costume file: refused with a CostumeFileError, or read to a list that our writer
// writes back and that reads again as the same list, byte for byte the second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileReader.h"
#include "meta/costumes/CostumeFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CostumeList list;
    try {
        list = CostumeFileReader::Parse(std::span(data, size));
    } catch (const CostumeFileError&) {
        return 0;
    }
    auto written = CostumeFileWriter::Serialize(list);
    auto again = CostumeFileReader::Parse(written);
    if (again.records != list.records || again.capacity != list.capacity || again.version != list.version) std::abort();
    if (CostumeFileWriter::Serialize(again) != written) std::abort();
    return 0;
}
