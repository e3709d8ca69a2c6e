// The game's handlers of the requests in flight, run only from Http::Pump. A handler may send or
// cancel requests: each runs from a copy, after its entry is looked up again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/net/Http.h"

namespace engine::net {

class HttpCallbacks {
public:
    void Add(Http::Id id, Http::DoneHandler onDone, Http::ProgressHandler onProgress);
    // False when the request had already answered or been cancelled.
    bool Remove(Http::Id id);
    void Progress(Http::Id id, std::uint64_t received, std::uint64_t total);
    // Runs the request's done handler once and forgets the request; nothing for a cancelled one.
    void Done(Http::Id id, const HttpResponse& response);
    std::size_t size() const { return handlers_.size(); }

private:
    struct Handlers {
        Http::DoneHandler onDone;
        Http::ProgressHandler onProgress;
    };
    std::map<Http::Id, Handlers> handlers_;
};

}  // namespace engine::net
