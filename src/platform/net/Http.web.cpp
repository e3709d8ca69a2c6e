#include <emscripten.h>

#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/HttpAnswer.h"
#include "platform/net/HttpCallbacks.h"
#include "platform/net/RangeResume.h"

// The web build's HTTP: file:// addresses (the embedded default content) are read from the
// module's file system; http(s) goes through the runtime's fetch, which runs beside the frames
// and leaves what it got in a table that Pump reads. Callbacks run from Pump only, as on the
// desktop, and the same timeouts, size bound and range resume apply.
// clang-format off
EM_JS(void, cr_web_http_start, (double id, const char* url, double rangeFrom, double maxBytes, double connectMs,
                                double stallMs), {
    const table = globalThis.CrossroadsHttp || (globalThis.CrossroadsHttp = new Map());
    const address = UTF8ToString(url);
    const t = { done: false, error: 0, status: 0, received: 0, length: 0, chunks: [], message: "",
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
        // The entry is in the table already, so this failure reaches the game through the next
        // Pump like any other.
        fail(1, "this runtime has no fetch");
        return;
    }
    // Kinds as the C++ side numbers them: 1 refused, 2 timed out, 3 cut, 6 too large. Which status
    // fails, and what a range answered in full means, the C++ side decides from t.status.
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
            const length = Number(r.headers.get("Content-Length"));
            if (Number.isFinite(length) && length > 0) t.length = length;
            const reader = r.body.getReader();
            for (;;) {
                const part = await reader.read();
                // The timeout or a drop may have ended the request during the await, so late bytes
                // must not be added.
                if (t.done) return;
                if (part.done) break;
                t.last = Date.now();
                t.received += part.value.length;
                // Checked before the chunk is kept, so the chunks held never exceed maxBytes.
                if (t.received > maxBytes) return fail(6, "");
                t.chunks.push(part.value);
            }
            t.done = true;
            clearInterval(watch);
        })
        .catch((e) => fail(t.started ? 3 : 1, String((e && e.message) || e)));
});
// Returns 1 once the request has ended, well or badly. The pointers are byte addresses in the
// module's memory, so they are shifted to become indexes of 8-byte and 4-byte elements: address 64
// is HEAPF64[8] or HEAP32[16].
EM_JS(int, cr_web_http_poll, (double id, double* received, double* length, int* status), {
    const t = globalThis.CrossroadsHttp.get(id);
    HEAPF64[received >> 3] = t.received;
    HEAPF64[length >> 3] = t.length;
    HEAP32[status >> 2] = t.status;
    return t.done ? 1 : 0;
});
// The length is in UTF-8 bytes without the terminator, which the caller must add room for.
EM_JS(int, cr_web_http_result, (double id, int* messageLength), {
    const t = globalThis.CrossroadsHttp.get(id);
    HEAP32[messageLength >> 2] = lengthBytesUTF8(t.message);
    return t.error;
});
EM_JS(void, cr_web_http_message, (double id, char* out, int capacity), {
    stringToUTF8(globalThis.CrossroadsHttp.get(id).message, out, capacity);
});
// Writes the chunks one after another, with no bound of its own: `out` must have room for all the
// bytes that poll reported as received. Chunks of 3 and 5 bytes land at out and out + 3.
EM_JS(void, cr_web_http_body, (double id, char* out), {
    let at = out;
    for (const c of globalThis.CrossroadsHttp.get(id).chunks) {
        HEAPU8.set(c, at);
        at += c.length;
    }
});
// Marking the entry done also stops the read loop and the timer, which still hold it after it has
// left the table. An id without an entry is ignored.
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
    // The last read usually comes up short and ends the loop, yet gcount still gives its bytes:
    // 100000 bytes arrive as 65536 and then 34464.
    while (in) {
        in.read(buffer, sizeof buffer);
        body.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (body.size() > request.maxBodyBytes) return HttpAnswer::TooLarge(request.url, request.maxBodyBytes);
    }
    response = HttpAnswer::Received(request.url, 0, body.size());
    if (request.toFile.empty()) {
        response.body = std::move(body);
        return response;
    }
    // Always appends: the read began at rangeFrom, so the bytes continue what the file already
    // holds.
    std::ofstream out(request.toFile, std::ios::binary | std::ios::app);
    if (!out.write(body.data(), static_cast<std::streamsize>(body.size())) || !out.flush())
        return HttpAnswer::NotWritten(request.url, request.toFile);
    return response;
}
}  // namespace

struct Http::Impl {
    struct Finished {
        Id id;
        HttpResponse response;
    };
    struct Fetching {
        HttpRequest request;
        // Below any real count, so the first poll of a running fetch reports progress even at 0
        // bytes.
        double received = -1;
    };
    // What the page's fetch has of one request so far.
    struct Polled {
        bool done = false;
        double received = 0, length = 0;
        int status = 0;
    };
    bool offline = false;
    // Ids start at 1, so 0 never names a request. They cross to JavaScript as doubles, which hold
    // whole numbers exactly up to 2^53.
    Id next = 1;
    HttpCallbacks callbacks;
    std::map<Id, Fetching> fetching;
    // Answers made inside Send, waiting for the next Pump.
    std::deque<Finished> finished;

    static Polled Poll(Id id) {
        Polled p;
        p.done = cr_web_http_poll(static_cast<double>(id), &p.received, &p.length, &p.status) != 0;
        return p;
    }

    // Timeouts and oversized answers get the shared wording; other kinds carry the text that
    // JavaScript recorded.
    static HttpResponse Failed(Id id, HttpErrorKind kind, const HttpRequest& request, int messageLength) {
        if (kind == HttpErrorKind::TimedOut) return HttpAnswer::TimedOut(request.url);
        if (kind == HttpErrorKind::TooLarge) return HttpAnswer::TooLarge(request.url, request.maxBodyBytes);
        // One byte more for the terminator that stringToUTF8 writes; the resize below takes it off
        // again.
        std::string why(static_cast<std::size_t>(messageLength) + 1, '\0');
        cr_web_http_message(static_cast<double>(id), why.data(), static_cast<int>(why.size()));
        why.resize(static_cast<std::size_t>(messageLength));
        HttpResponse r;
        r.error = kind;
        r.message = request.url + ": " + why;
        return r;
    }

    // Valid only after a poll said done and before the drop, because it still reads the table.
    HttpResponse Collect(Id id, const HttpRequest& request, const Polled& polled) {
        int messageLength = 0;
        // The cast relies on the order of HttpErrorKind: Refused is 1, TimedOut 2, Cut 3 and
        // TooLarge 6. Reordering the enum means changing the numbers in cr_web_http_start too.
        auto kind = static_cast<HttpErrorKind>(cr_web_http_result(static_cast<double>(id), &messageLength));
        if (kind != HttpErrorKind::None) {
            HttpResponse r = Failed(id, kind, request, messageLength);
            r.status = polled.status;
            return r;
        }
        std::string body(static_cast<std::size_t>(polled.received), '\0');
        if (!body.empty()) cr_web_http_body(static_cast<double>(id), body.data());
        HttpResponse r = HttpAnswer::Received(request.url, polled.status, body.size());
        if (request.toFile.empty()) {
            r.body = std::move(body);
            return r;
        }
        // With rangeFrom 1000, a 206 is appended after the bytes already there, while a 200 brings
        // the whole body and truncates the file first.
        auto mode = std::ios::binary | (RangeResume::StartsOver(request, polled.status) ? std::ios::trunc : std::ios::app);
        std::ofstream out(request.toFile, mode);
        if (!out || !out.write(body.data(), static_cast<std::streamsize>(body.size())) || !out.flush()) {
            HttpResponse failed = HttpAnswer::NotWritten(request.url, request.toFile);
            failed.status = polled.status;
            return failed;
        }
        return r;
    }
};

// The web build has no libcurl: its file:// addresses are always read from the module's files.
Http::Http(std::vector<std::string> allowedPrefixes, FileAddresses) : impl_(std::make_unique<Impl>()), previous_(Newest()) {
    for (auto& p : allowedPrefixes) AllowPrefix(std::move(p));
    Newest() = this;
}

// Aborts what is still running, as the JavaScript table outlives this object. Handlers of pending
// requests are never run. The previous instance becomes the newest again, so instances must end in
// the reverse order of their making.
Http::~Http() {
    for (auto& [id, f] : impl_->fetching) cr_web_http_drop(static_cast<double>(id));
    Newest() = previous_;
}

// Even a refusal is only queued here, so the caller has the id before its handler can run.
Http::Id Http::Send(HttpRequest request, DoneHandler onDone, ProgressHandler onProgress) {
    Id id = impl_->next++;
    impl_->callbacks.Add(id, std::move(onDone), std::move(onProgress));
    if (auto refused = HttpAnswer::RefusedAtSend(request.url, impl_->offline, allowlist_)) {
        impl_->finished.push_back({id, std::move(*refused)});
    } else if (request.url.starts_with("file://")) {
        impl_->finished.push_back({id, ReadFileAddress(request)});
    } else {
        // The url is copied into a JavaScript string during this call, so the request may be moved
        // into the map afterwards, but not before.
        cr_web_http_start(static_cast<double>(id), request.url.c_str(), static_cast<double>(request.rangeFrom),
                          static_cast<double>(request.maxBodyBytes), static_cast<double>(request.connectTimeout.count()),
                          static_cast<double>(request.stallTimeout.count()));
        impl_->fetching[id] = {std::move(request)};
    }
    return id;
}

// With the handlers gone, an answer that Pump has already taken into its own list is passed over
// too, so a handler may cancel another request of the same Pump.
void Http::Cancel(Id id) {
    if (!impl_->callbacks.Remove(id)) return;
    if (impl_->fetching.erase(id) > 0) cr_web_http_drop(static_cast<double>(id));
    std::erase_if(impl_->finished, [id](const Impl::Finished& f) { return f.id == id; });
}

void Http::SetOffline(bool offline) { impl_->offline = offline; }
bool Http::offline() const { return impl_->offline; }

// Works in two passes: first it polls every fetch and gathers results, then it runs handlers.
// Handlers may send or cancel, which changes `fetching` and `finished`, so none may run while the
// loop walks the map. What a handler sends is answered by a later Pump at the earliest.
void Http::Pump() {
    std::deque<Impl::Finished> done;
    done.swap(impl_->finished);
    struct Progressed {
        Id id;
        std::uint64_t received, total;
    };
    std::vector<Progressed> progressed;
    for (auto it = impl_->fetching.begin(); it != impl_->fetching.end();) {
        auto& [id, f] = *it;
        Impl::Polled polled = Impl::Poll(id);
        // Going offline also fails fetches already under way; answers queued by Send before that
        // are still delivered.
        if (impl_->offline) {
            done.push_back({id, HttpAnswer::Offline(f.request.url)});
        } else if (HttpAnswer::IsBadStatus(polled.status)) {
            // Dropping the fetch below stops the rest of an error page from arriving.
            done.push_back({id, HttpAnswer::BadStatus(f.request.url, polled.status)});
        } else if (polled.done) {
            // Reached only when the status is no error, so a 404 is reported as a bad status even
            // if its body also broke off.
            done.push_back({id, impl_->Collect(id, f.request, polled)});
        } else {
            if (polled.received != f.received) {
                f.received = polled.received;
                // With rangeFrom 1000 and a 206 of length 500, 200 received bytes are reported as
                // 1200 of 1500. If the server sent all 1500 with a 200, the offset is 0 and the
                // report is 200 of 1500. A total of 0 means the length is unknown.
                std::uint64_t offset = RangeResume::Offset(f.request, RangeResume::StartsOver(f.request, polled.status));
                std::uint64_t total = polled.length > 0 ? offset + static_cast<std::uint64_t>(polled.length) : 0;
                progressed.push_back({id, offset + static_cast<std::uint64_t>(polled.received), total});
            }
            ++it;
            continue;
        }
        // Must follow Collect, which reads the entry, and precede the erase, which ends the life
        // of `id`.
        cr_web_http_drop(static_cast<double>(id));
        it = impl_->fetching.erase(it);
    }
    // Progress goes out before answers. A request that ended in this Pump gets only its answer, so
    // its last progress report may fall short of the total.
    for (auto& p : progressed) impl_->callbacks.Progress(p.id, p.received, p.total);
    for (auto& f : done) impl_->callbacks.Done(f.id, f.response);
}

std::size_t Http::Pending() const { return impl_->callbacks.size(); }

}  // namespace engine::net
