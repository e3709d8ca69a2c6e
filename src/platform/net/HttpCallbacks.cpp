/*
 * Holds each request's handlers from Add until Done or Remove erases them, so the size of the map
 * is the number of undelivered requests.
 */
#include "platform/net/HttpCallbacks.h"

#include <utility>

namespace engine::net {

void HttpCallbacks::Add(Http::Id id, Http::DoneHandler onDone, Http::ProgressHandler onProgress) {
    handlers_[id] = {std::move(onDone), std::move(onProgress)};
}

bool HttpCallbacks::Remove(Http::Id id) { return handlers_.erase(id) > 0; }

void HttpCallbacks::Progress(Http::Id id, std::uint64_t received, std::uint64_t total) {
    auto it = handlers_.find(id);
    if (it == handlers_.end() || !it->second.onProgress) return;
    Http::ProgressHandler handler = it->second.onProgress;
    handler(received, total);
}

void HttpCallbacks::Done(Http::Id id, const HttpResponse& response) {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return;
    // Erased before the call: inside its own done handler a request is no longer pending and
    // cancelling it does nothing.
    Http::DoneHandler handler = std::move(it->second.onDone);
    handlers_.erase(it);
    if (handler) handler(response);
}

}  // namespace engine::net
