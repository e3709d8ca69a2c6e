// Counts heap allocations made by the benchmark binary (it replaces the global operator new), so
// that a benchmark can report allocations per operation as a counter.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t Allocations();

}  // namespace bench
