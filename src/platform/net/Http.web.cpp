#include <emscripten.h>

#include <deque>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/net/Http.h"

// The web build's HTTP: file:// addresses (the embedded default content) are read from the
// module's file system; http(s) goes through the runtime's fetch, which runs beside the frames
// and leaves what it got in a table that Pump reads. Callbacks run from Pump only, as on the
// desktop, and the same timeouts, size bound and range resume apply.
// clang-format off
EM_JS(void, cr_web_http_start, (double id, const char* url, double rangeFrom, double maxBytes, double connectMs,
                                double stallMs), {
    const table = globalThis.CrossroadsHttp || (globalThis.CrossroadsHttp = new Map());
    const address = UTF8ToString(url);
    const t = { done: false, error: 0, status: 0, received: 0, total: 0, restarted: false, chunks: [], message: "",
                started: false, last: Date.now(), abort: typeof AbortController === "function" ? new AbortController() : null };
    table.set(id, t);
    const fail = (kind, why) => {
        if (t.done) return;
        t.done = true;
        t.error = kind;
        t.message = why;
        t.chunks = [];
        if (t.abort) t.abort.abort();
    };
    if (typeof fetch !== "function") {
        fail(1, "this runtime has no fetch");
        return;
    }
    // Kinds as the C++ side numbers them: 1 refused, 2 timed out, 3 cut, 4 bad status, 6 too large.
    const watch = setInterval(() => {
        if (!t.done && Date.now() - t.last > (t.started ? stallMs : connectMs)) fail(2, "timed out");
        if (t.done) clearInterval(watch);
    }, 100);
    const headers = rangeFrom > 0 ? { Range: "bytes=" + rangeFrom + "-" } : {};
    fetch(address, { headers, signal: t.abort ? t.abort.signal : undefined, cache: "no-store", redirect: "error" })
        .then(async (r) => {
            if (t.done) return;
            t.started = true;
            t.last = Date.now();
            t.status = r.status;
            if (r.status >= 400) return fail(4, "status " + r.status);
            t.restarted = rangeFrom > 0 && r.status === 200;
            const offset = t.restarted ? 0 : rangeFrom;
            const length = Number(r.headers.get("Content-Length"));
            if (Number.isFinite(length) && length > 0) t.total = offset + length;
            const reader = r.body.getReader();
            for (;;) {
                const part = await reader.read();
                if (t.done) return;
                if (part.done) break;
                t.last = Date.now();
                t.received += part.value.length;
                if (t.received > maxBytes) return fail(6, "the answer is longer than " + maxBytes + " bytes");
                t.chunks.push(part.value);
            }
            t.done = true;
            clearInterval(watch);
        })
        .catch((e) => fail(t.started ? 3 : 1, String((e && e.message) || e)));
});
EM_JS(int, cr_web_http_poll, (double id, double* received, double* total), {
    const t = globalThis.CrossroadsHttp.get(id);
    HEAPF64[received >> 3] = t.received;
    HEAPF64[total >> 3] = t.total;
    return t.done ? 1 : 0;
});
EM_JS(int, cr_web_http_result, (double id, int* status, int* restarted, int* messageLength), {
    const t = globalThis.CrossroadsHttp.get(id);
    HEAP32[status >> 2] = t.status;
    HEAP32[restarted >> 2] = t.restarted ? 1 : 0;
    HEAP32[messageLength >> 2] = lengthBytesUTF8(t.message);
    return t.error;
});
EM_JS(void, cr_web_http_message, (double id, char* out, int capacity), {
    stringToUTF8(globalThis.CrossroadsHttp.get(id).message, out, capacity);
});
EM_JS(void, cr_web_http_body, (double id, char* out), {
    let at = out;
    for (const c of globalThis.CrossroadsHttp.get(id).chunks) {
        HEAPU8.set(c, at);
        at += c.length;
    }
});
EM_JS(void, cr_web_http_drop, (double id), {
    const t = globalThis.CrossroadsHttp.get(id);
    if (!t) return;
    if (!t.done && t.abort) t.abort.abort();
    t.done = true;
    globalThis.CrossroadsHttp.delete(id);
});
// clang-format on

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
    struct Handlers {
        DoneHandler onDone;
        ProgressHandler onProgress;
    };
    struct Fetching {
        HttpRequest request;
        double received = -1;
    };
    std::vector<std::string> prefixes;
    bool offline = false;
    Id next = 1;
    std::map<Id, Handlers> handlers;
    std::map<Id, Fetching> fetching;
    std::deque<Finished> finished;

    HttpResponse Collect(Id id, const HttpRequest& request, double received) {
        HttpResponse r;
        int status = 0, restarted = 0, messageLength = 0;
        auto kind = static_cast<HttpErrorKind>(cr_web_http_result(static_cast<double>(id), &status, &restarted, &messageLength));
        r.status = status;
        if (kind != HttpErrorKind::None) {
            std::string why(static_cast<std::size_t>(messageLength) + 1, '\0');
            cr_web_http_message(static_cast<double>(id), why.data(), static_cast<int>(why.size()));
            why.resize(static_cast<std::size_t>(messageLength));
            r.error = kind;
            r.message = request.url + ": " + why;
            return r;
        }
        std::string body(static_cast<std::size_t>(received), '\0');
        if (!body.empty()) cr_web_http_body(static_cast<double>(id), body.data());
        r.bytes = body.size();
        r.message = request.url + ": " + std::to_string(r.bytes) + " bytes";
        if (request.toFile.empty()) {
            r.body = std::move(body);
            return r;
        }
        // A server that ignores the range sends the whole file again: it replaces what was there.
        auto mode = std::ios::binary | (restarted ? std::ios::trunc : std::ios::app);
        std::ofstream out(request.toFile, mode);
        if (!out || !out.write(body.data(), static_cast<std::streamsize>(body.size())) || !out.flush()) {
            r.error = HttpErrorKind::Cut;
            r.message = request.url + ": the download could not be written to " + request.toFile.string();
        }
        return r;
    }
};

Http::Http(std::vector<std::string> allowedPrefixes) : impl_(std::make_unique<Impl>()), previous_(currentWebHttp) {
    for (auto& p : allowedPrefixes) AllowPrefix(std::move(p));
    currentWebHttp = this;
}

Http::~Http() {
    for (auto& [id, f] : impl_->fetching) cr_web_http_drop(static_cast<double>(id));
    currentWebHttp = previous_;
}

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

Http::Id Http::Send(HttpRequest request, DoneHandler onDone, ProgressHandler onProgress) {
    Id id = impl_->next++;
    impl_->handlers[id] = {std::move(onDone), std::move(onProgress)};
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
        cr_web_http_start(static_cast<double>(id), request.url.c_str(), static_cast<double>(request.rangeFrom),
                          static_cast<double>(request.maxBodyBytes), static_cast<double>(request.connectTimeout.count()),
                          static_cast<double>(request.stallTimeout.count()));
        impl_->fetching[id] = {std::move(request)};
        return id;
    }
    impl_->finished.push_back({id, std::move(response)});
    return id;
}

void Http::Cancel(Id id) {
    if (impl_->handlers.erase(id) == 0) return;
    if (impl_->fetching.erase(id) > 0) cr_web_http_drop(static_cast<double>(id));
    std::erase_if(impl_->finished, [id](const Impl::Finished& f) { return f.id == id; });
}

void Http::SetOffline(bool offline) { impl_->offline = offline; }
bool Http::offline() const { return impl_->offline; }

void Http::Pump() {
    std::deque<Impl::Finished> done;
    done.swap(impl_->finished);
    std::vector<std::pair<Id, std::pair<std::uint64_t, std::uint64_t>>> progressed;
    for (auto it = impl_->fetching.begin(); it != impl_->fetching.end();) {
        auto& [id, f] = *it;
        double received = 0, total = 0;
        bool finished = cr_web_http_poll(static_cast<double>(id), &received, &total) != 0;
        if (impl_->offline) {
            HttpResponse r;
            r.error = HttpErrorKind::Refused;
            r.message = f.request.url + ": offline";
            done.push_back({id, std::move(r)});
        } else if (finished) {
            done.push_back({id, impl_->Collect(id, f.request, received)});
        } else {
            if (received != f.received) {
                f.received = received;
                progressed.push_back({id, {f.request.rangeFrom + static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(total)}});
            }
            ++it;
            continue;
        }
        cr_web_http_drop(static_cast<double>(id));
        it = impl_->fetching.erase(it);
    }
    for (auto& [id, p] : progressed) {
        auto it = impl_->handlers.find(id);
        if (it != impl_->handlers.end() && it->second.onProgress) {
            ProgressHandler handler = it->second.onProgress;
            handler(p.first, p.second);
        }
    }
    for (auto& f : done) {
        auto it = impl_->handlers.find(f.id);
        if (it == impl_->handlers.end()) continue;  // cancelled
        DoneHandler handler = std::move(it->second.onDone);
        impl_->handlers.erase(it);
        if (handler) handler(f.response);
    }
}

std::size_t Http::Pending() const { return impl_->handlers.size(); }

}  // namespace engine::net
