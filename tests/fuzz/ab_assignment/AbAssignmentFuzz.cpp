// Any bytes as an A/B answer: refused with a reason, or read to an assignment that our writer
// writes back and that reads again as the same one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdk/AbAssignment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    auto a = sdk::AbAssignment::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!a) {
        if (why.empty()) std::abort();
        return 0;
    }
    auto again = sdk::AbAssignment::Parse(a->ToJson());
    if (!again || *again != *a) std::abort();
    return 0;
}
