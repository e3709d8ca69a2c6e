#include "platform/net/Http.h"

#include <deque>
#include <fstream>
#include <map>
#include <system_error>

// The web build's HTTP: file:// addresses (the embedded default content) are read from the
// module's file system; other addresses are refused for now. Callbacks still run from Pump only.
namespace engine::net {

namespace {
Http* currentWebHttp = nullptr;

// The same rule as the desktop's: what an address under an allowed prefix may add is plain names
// joined by "/", nothing that could reach past the prefix once a server decodes it.
bool SafeWebRemainder(std::string_view rest) {
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        if (part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

HttpResponse ReadFileAddress(const HttpRequest& request) {
    HttpResponse response;
    std::filesystem::path file(request.url.substr(std::string_view("file://").size()));
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        response.error = HttpErrorKind::Refused;
        response.message = request.url + ": cannot be read";
        return response;
    }
    in.seekg(static_cast<std::streamoff>(request.rangeFrom));
    std::string body;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        body.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (body.size() > request.maxBodyBytes) {
            response.error = HttpErrorKind::TooLarge;
            response.message = request.url + ": longer than " + std::to_string(request.maxBodyBytes) + " bytes";
            return response;
        }
    }
    response.bytes = body.size();
    if (request.toFile.empty()) {
        response.body = std::move(body);
    } else {
        std::ofstream out(request.toFile, std::ios::binary | std::ios::app);
        if (!out.write(body.data(), static_cast<std::streamsize>(body.size())) || !out.flush()) {
            response.error = HttpErrorKind::Cut;
            response.message = request.toFile.string() + ": cannot be written";
        }
    }
    return response;
}
}  // namespace

std::string_view HttpErrorName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None: return "none";
        case HttpErrorKind::Refused: return "refused";
        case HttpErrorKind::TimedOut: return "timed out";
        case HttpErrorKind::Cut: return "cut";
        case HttpErrorKind::BadStatus: return "bad status";
        case HttpErrorKind::NotAllowed: return "not allowed";
        case HttpErrorKind::TooLarge: return "too large";
    }
    return "unknown";
}

struct Http::Impl {
    struct Finished {
        Id id;
        HttpResponse response;
    };
    std::vector<std::string> prefixes;
    bool offline = false;
    Id next = 1;
    std::map<Id, DoneHandler> handlers;
    std::deque<Finished> finished;
};

Http::Http(std::vector<std::string> allowedPrefixes) : impl_(std::make_unique<Impl>()), previous_(currentWebHttp) {
    for (auto& p : allowedPrefixes) AllowPrefix(std::move(p));
    currentWebHttp = this;
}

Http::~Http() { currentWebHttp = previous_; }

Http& Http::Current() {
    if (currentWebHttp) return *currentWebHttp;
    static Http fallback;
    return fallback;
}

bool Http::HasCurrent() { return currentWebHttp != nullptr; }

void Http::AllowPrefix(std::string prefix) {
    if (!prefix.empty()) impl_->prefixes.push_back(std::move(prefix));
}

bool Http::Allowed(std::string_view url) const {
    for (const auto& p : impl_->prefixes) {
        if (url == p) return true;
        if (url.starts_with(p) && (p.back() == '/' || url[p.size()] == '/') && SafeWebRemainder(url.substr(p.size())))
            return true;
    }
    return false;
}

Http::Id Http::Send(HttpRequest request, DoneHandler onDone, ProgressHandler) {
    Id id = impl_->next++;
    impl_->handlers[id] = std::move(onDone);
    HttpResponse response;
    if (impl_->offline) {
        response.error = HttpErrorKind::Refused;
        response.message = request.url + ": offline";
    } else if (!Allowed(request.url)) {
        response.error = HttpErrorKind::NotAllowed;
        response.message = request.url + ": not under an address of the build settings";
    } else if (request.url.starts_with("file://")) {
        response = ReadFileAddress(request);
    } else {
        response.error = HttpErrorKind::Refused;
        response.message = request.url + ": the web build reads only file:// addresses";
    }
    impl_->finished.push_back({id, std::move(response)});
    return id;
}

void Http::Cancel(Id id) {
    if (impl_->handlers.erase(id) == 0) return;
    std::erase_if(impl_->finished, [id](const Impl::Finished& f) { return f.id == id; });
}

void Http::SetOffline(bool offline) { impl_->offline = offline; }
bool Http::offline() const { return impl_->offline; }

void Http::Pump() {
    std::deque<Impl::Finished> done;
    done.swap(impl_->finished);
    for (auto& f : done) {
        auto it = impl_->handlers.find(f.id);
        if (it == impl_->handlers.end()) continue;  // cancelled
        DoneHandler handler = std::move(it->second);
        impl_->handlers.erase(it);
        if (handler) handler(f.response);
    }
}

std::size_t Http::Pending() const { return impl_->handlers.size(); }

}  // namespace engine::net
