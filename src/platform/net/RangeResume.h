// Resuming a download with a range request, the same in every build: a server that ignores the
// range answers 200 with the whole body, and the file then starts over instead of doubling.
#pragma once

#include <cstdint>

#include "platform/net/Http.h"

namespace engine::net {

class RangeResume {
public:
    static bool StartsOver(const HttpRequest& request, int status) { return request.rangeFrom > 0 && status == 200; }
    // Where this answer's bytes begin in the whole file.
    static std::uint64_t Offset(const HttpRequest& request, bool startedOver) { return startedOver ? 0 : request.rangeFrom; }
};

}  // namespace engine::net
