#include "platform/net/Http.h"

#include <deque>
#include <stdexcept>
#include <utility>

namespace engine::net {

namespace {
Http* currentHttp = nullptr;
}

std::string_view HttpErrorName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None: return "none";
        case HttpErrorKind::Refused: return "refused";
        case HttpErrorKind::TimedOut: return "timed out";
        case HttpErrorKind::Cut: return "cut";
        case HttpErrorKind::BadStatus: return "bad status";
        case HttpErrorKind::NotAllowed: return "not allowed";
    }
    return "unknown";
}

struct Http::Impl {
    struct Done {
        Id id;
        HttpResponse response;
        DoneHandler onDone;
    };
    std::vector<std::string> prefixes;
    bool offline = false;
    Id next = 1;
    std::deque<Done> done;
};

Http::Http(std::vector<std::string> allowedPrefixes) : impl_(std::make_unique<Impl>()), previous_(currentHttp) {
    for (auto& p : allowedPrefixes) AllowPrefix(std::move(p));
    currentHttp = this;
}

Http::~Http() { currentHttp = previous_; }

Http& Http::Current() {
    if (currentHttp) return *currentHttp;
    static Http fallback;
    return fallback;
}

bool Http::HasCurrent() { return currentHttp != nullptr; }

void Http::AllowPrefix(std::string prefix) {
    if (!prefix.empty()) impl_->prefixes.push_back(std::move(prefix));
}

bool Http::Allowed(std::string_view url) const {
    for (const auto& p : impl_->prefixes)
        if (url.starts_with(p)) return true;
    return false;
}

Http::Id Http::Send(HttpRequest request, DoneHandler onDone, ProgressHandler) {
    Id id = impl_->next++;
    HttpResponse response;
    if (impl_->offline) {
        response.error = HttpErrorKind::Refused;
        response.message = request.url + ": offline";
    } else if (!Allowed(request.url)) {
        response.error = HttpErrorKind::NotAllowed;
        response.message = request.url + ": not one of the build settings' addresses";
    } else {
        response.error = HttpErrorKind::Refused;
        response.message = request.url + ": no transfer yet";
    }
    impl_->done.push_back({id, std::move(response), std::move(onDone)});
    return id;
}

void Http::Cancel(Id id) { std::erase_if(impl_->done, [id](const Impl::Done& d) { return d.id == id; }); }

void Http::SetOffline(bool offline) { impl_->offline = offline; }
bool Http::offline() const { return impl_->offline; }

void Http::Pump() {
    std::deque<Impl::Done> ready;
    ready.swap(impl_->done);
    for (auto& d : ready)
        if (d.onDone) d.onDone(d.response);
}

std::size_t Http::Pending() const { return impl_->done.size(); }

}  // namespace engine::net
