// Short texts for large counts: 1500 → "1,5k", 1234567 → "1,235M".
#pragma once

#include <cstdint>
#include <string>

std::string ToKNotation(std::int64_t value);
