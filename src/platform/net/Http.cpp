/*
 * Runs HTTP and file transfers on one worker thread and gives their answers back on the thread
 * that calls Pump. Send registers the callbacks and queues a transfer; the worker reads plain file
 * addresses itself and drives the rest through one libcurl multi handle, then puts the answer in a
 * list that Pump empties. A mutex guards the queues, the progress map and the libcurl pointers,
 * while callbacks and refusals made in Send stay with the caller's thread. OnWrite, OnHeader and
 * OnProgress run on the worker, and the flags they leave tell Finish why a transfer ended.
 */
#include "platform/net/Http.h"

#include "platform/net/CurlLibrary.h"
#include "platform/net/FileAddressReader.h"
#include "platform/net/HttpAnswer.h"
#include "platform/net/HttpCallbacks.h"
#include "platform/net/RangeResume.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

namespace engine::net {

namespace {
using Clock = std::chrono::steady_clock;

// The number that follows "HTTP/x " in a status line; 0 when there is none.
int StatusOfLine(std::string_view afterVersion) {
    // Reads at most three digits, so "200 OK" gives 200; from_chars leaves the 0 in place when no
    // digit comes first.
    int status = 0;
    std::from_chars(afterVersion.data(), afterVersion.data() + std::min<std::size_t>(afterVersion.size(), 3), status);
    return status;
}

}  // namespace

struct Http::Impl {
    // One transfer, owned by the worker while it runs.
    struct Transfer {
        Id id = 0;
        HttpRequest request;
        CURL* easy = nullptr;
        std::FILE* file = nullptr;
        HttpResponse response;
        // When bytes or a header last arrived, or when the transfer began; OnProgress measures the
        // stall from it, so a slow connect counts too.
        Clock::time_point lastData;
        std::uint64_t total = 0;
        bool stalled = false;
        bool tooLong = false;
        bool writeFailed = false;
        bool restarted = false;
        Impl* impl = nullptr;
    };
    struct Finished {
        Id id;
        HttpResponse response;
    };
    struct Progress {
        std::uint64_t received = 0, total = 0;
    };

    std::atomic<bool> offline{false};
    Id next = 1;
    bool filesThroughCurl = false;

    // Main thread only.
    HttpCallbacks callbacks;
    std::deque<Finished> refusedAtSend;

    // Shared with the worker.
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    // Ids only, since the worker owns the transfers; one that has already finished matches nothing
    // and goes with the next swap.
    std::set<Id> cancelled;
    std::deque<Finished> finished;
    std::map<Id, Progress> progress;
    bool stopping = false;

    // Set by the worker once it has loaded libcurl, or why it could not: then every transfer
    // libcurl would carry is refused with that reason.
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::string unavailable;
    // The worker starts with the first transfer and libcurl with the first one it carries: a run
    // that sends none loads neither, and one that reads only files never loads libcurl.
    std::thread worker;
    // Wakes the worker while it waits without libcurl (with it, curl's own wakeup does).
    std::condition_variable wake;

    // The worker has to end first: it drops its running transfers, which takes their easy handles
    // off the multi handle before that is cleaned up here.
    ~Impl() {
        if (!worker.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            WakeLocked();
        }
        worker.join();
        if (multi) curl->multi_cleanup(multi);
    }

    bool ReadsItself(const HttpRequest& request) const {
        return !filesThroughCurl && FileAddressReader::Serves(request.url);
    }

    // Queues a transfer for the worker, or answers false when libcurl, which it needs, is known
    // to be missing.
    bool Queue(std::unique_ptr<Transfer> t, std::string& why) {
        std::lock_guard lock(mutex);
        // Transfers queued before the failure was known pass this test and are refused by Run
        // instead.
        if (!unavailable.empty() && !ReadsItself(t->request)) {
            why = unavailable;
            return false;
        }
        incoming.push_back(std::move(t));
        // The new thread blocks on the mutex in Run until this call lets go of it, so it finds the
        // transfer already queued.
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
        WakeLocked();
        return true;
    }

    // The caller holds the mutex, because StartCurl sets curl and multi under it. A wakeup sent
    // while no poll is running is kept for the next one.
    void WakeLocked() {
        if (multi) curl->multi_wakeup(multi);
        wake.notify_one();
    }

    void Wake() {
        std::lock_guard lock(mutex);
        WakeLocked();
    }

    // On the worker: loads libcurl and makes the multi handle, or keeps why it could not.
    bool StartCurl() {
        std::string why;
        const CurlLibrary* loaded = nullptr;
        CURLM* made = nullptr;
        // An exception leaving the worker thread would end the program, so a failed load becomes
        // text.
        try {
            loaded = &CurlLibrary::Get();
            made = loaded->multi_init();
            if (!made) why = "libcurl could not start";
        } catch (const std::exception& e) {
            why = e.what();
        }
        // Published under the mutex, since Queue and WakeLocked read these from the other thread;
        // the slow load above runs without it.
        std::lock_guard lock(mutex);
        curl = loaded;
        multi = made;
        if (!made) unavailable = why;
        return made != nullptr;
    }

    void Refuse(const Transfer& t, const std::string& why) {
        HttpResponse refused;
        refused.error = HttpErrorKind::Refused;
        refused.message = t.request.url + ": " + why;
        std::lock_guard lock(mutex);
        finished.push_back({t.id, std::move(refused)});
    }

    // On the worker, in one go as libcurl reads a file, with its progress and offline checks.
    void ReadFile(const Transfer& t) {
        // Going offline is noticed between pieces and stops the read. The mutex is taken for each
        // progress update, not for the whole read, so Pump is not held up.
        HttpResponse r = FileAddressReader::Read(t.request, [&](std::uint64_t reached, std::uint64_t total) {
            if (offline.load()) return false;
            std::lock_guard lock(mutex);
            progress[t.id] = {reached, total};
            return true;
        });
        // One lock covers both steps, so Pump finds either progress or the answer for this
        // transfer, not both.
        std::lock_guard lock(mutex);
        progress.erase(t.id);
        finished.push_back({t.id, std::move(r)});
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        t->lastData = Clock::now();
        // Returning fewer bytes than given makes libcurl stop the transfer. With a bound of 1000
        // and 900 received, a piece of 200 is refused whole and the count stays at 900.
        if (t->response.bytes + n > t->request.maxBodyBytes) {
            t->tooLong = true;
            return 0;
        }
        if (t->file) {
            if (std::fwrite(data, 1, n, t->file) != n) {
                t->writeFailed = true;
                return 0;
            }
        } else {
            t->response.body.append(data, n);
        }
        t->response.bytes += n;
        return n;
    }

    // A server that ignores the range answers 200 with the whole body: start the file over, so
    // that appending never doubles what is already there.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        t->lastData = Clock::now();
        // Only the status line of a ranged download to a file matters: in "HTTP/1.1 206 Partial
        // Content" the first space is at 8 and the digits follow it.
        if (line.starts_with("HTTP/") && t->request.rangeFrom > 0 && t->file) {
            auto space = line.find(' ');
            if (space != std::string_view::npos && RangeResume::StartsOver(t->request, StatusOfLine(line.substr(space + 1)))) {
                std::fflush(t->file);
                // Reopening with "wb" empties the file. freopen closes the old stream even when it
                // fails, so the pointer is cleared below to keep Finish from closing it twice.
                std::FILE* again = std::freopen(nullptr, "wb", t->file);
                if (!again) {
                    t->file = nullptr;
                    t->writeFailed = true;
                    return 0;
                }
                t->file = again;
                t->restarted = true;
            }
        }
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        // A non-zero return ends the transfer as CURLE_ABORTED_BY_CALLBACK, which Finish reads as
        // offline unless stalled is set.
        if (t->impl->offline.load()) return 1;
        if (Clock::now() - t->lastData > t->request.stallTimeout) {
            t->stalled = true;
            return 1;
        }
        std::uint64_t offset = RangeResume::Offset(t->request, t->restarted);
        // libcurl counts from the start of the range. With an offset of 100, 20 bytes out of 50
        // become 120 of 150; an unknown length stays 0.
        std::uint64_t total = dltotal > 0 ? offset + static_cast<std::uint64_t>(dltotal) : 0;
        std::uint64_t now = offset + static_cast<std::uint64_t>(dlnow);
        std::lock_guard lock(t->impl->mutex);
        t->impl->progress[t->id] = {now, total};
        return 0;
    }

    // The transfer when it runs; one that could not start is finished at once.
    Transfer* Begin(std::unique_ptr<Transfer> t) {
        t->impl = this;
        t->easy = curl->easy_init();
        t->lastData = Clock::now();
        if (!t->easy) {
            Finish(std::move(t), CURLE_OUT_OF_MEMORY);
            return nullptr;
        }
        if (!t->request.toFile.empty()) {
            t->file = std::fopen(t->request.toFile.c_str(), "ab");
            if (!t->file) {
                t->writeFailed = true;
                Finish(std::move(t), CURLE_WRITE_ERROR);
                return nullptr;
            }
        }
        CURL* e = t->easy;
        curl->easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Send passes only the first address to the allowlist check, so following a redirect would
        // reach one that was not checked.
        curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t->request.connectTimeout.count()));
        curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
        curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // Progress is off by default, and OnProgress would then not be called, leaving out the
        // stall and offline checks.
        curl->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
        curl->easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // A plain range, not libcurl's resume: its resume fails a server that ignores the range, after
        // OnHeader has already started the file over, where the whole body is a good answer.
        std::string range = std::to_string(t->request.rangeFrom) + "-";
        // libcurl copies the string, so the local may go; 500 becomes "500-", meaning from byte
        // 500 to the end.
        if (t->request.rangeFrom > 0) curl->easy_setopt(e, CURLOPT_RANGE, range.c_str());
        curl->multi_add_handle(multi, e);
        // Ownership passes to Run's list as a raw pointer; Finish or Drop frees it.
        return t.release();
    }

    void Finish(std::unique_ptr<Transfer> t, CURLcode code) {
        long status = 0;
        if (t->easy) curl->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        const std::string& url = t->request.url;
        if (t->file && std::fclose(t->file) != 0 && code == CURLE_OK) t->writeFailed = true;
        t->file = nullptr;
        HttpResponse r;
        // The flags come before the code: a refused write arrives here as CURLE_WRITE_ERROR and a
        // stall as CURLE_ABORTED_BY_CALLBACK, which alone would read as a cut or as offline.
        if (t->writeFailed) {
            r = HttpAnswer::NotWritten(url, t->request.toFile);
        } else if (t->tooLong) {
            r = HttpAnswer::TooLarge(url, t->request.maxBodyBytes);
        } else if (t->stalled || code == CURLE_OPERATION_TIMEDOUT) {
            r = HttpAnswer::TimedOut(url);
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            r = HttpAnswer::Offline(url);
        } else if (code == CURLE_OK && HttpAnswer::IsBadStatus(static_cast<int>(status))) {
            r = HttpAnswer::BadStatus(url, static_cast<int>(status));
        } else if (code == CURLE_OK) {
            r = HttpAnswer::Received(url, static_cast<int>(status), t->response.bytes);
            r.body = std::move(t->response.body);
        } else {
            switch (code) {
                case CURLE_COULDNT_CONNECT:
                case CURLE_COULDNT_RESOLVE_HOST:
                case CURLE_COULDNT_RESOLVE_PROXY:
                case CURLE_FILE_COULDNT_READ_FILE:
                case CURLE_UNSUPPORTED_PROTOCOL:
                case CURLE_URL_MALFORMAT:
                case CURLE_SSL_CONNECT_ERROR:
                    r.error = HttpErrorKind::Refused;
                    break;
                case CURLE_HTTP_RETURNED_ERROR:
                case CURLE_RANGE_ERROR:
                case CURLE_BAD_DOWNLOAD_RESUME:
                    r.error = HttpErrorKind::BadStatus;
                    break;
                default:
                    r.error = HttpErrorKind::Cut;
                    break;
            }
            r.message = url + ": " + curl->easy_strerror(code);
        }
        // A failed answer still tells what arrived before it failed, but hands over no body.
        r.status = static_cast<int>(status);
        r.bytes = t->response.bytes;
        if (t->easy) {
            // The easy handle leaves the multi handle before its cleanup, and both precede the end
            // of t, which its callbacks point to.
            curl->multi_remove_handle(multi, t->easy);
            curl->easy_cleanup(t->easy);
        }
        std::lock_guard lock(mutex);
        progress.erase(t->id);
        finished.push_back({t->id, std::move(r)});
    }

    // Ends a transfer without an answer, for a cancel or shutdown; what was written to its file
    // stays there.
    void Drop(Transfer* t) {
        if (t->file) std::fclose(t->file);
        curl->multi_remove_handle(multi, t->easy);
        curl->easy_cleanup(t->easy);
        delete t;
    }

    void Run() {
        std::vector<Transfer*> running;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> starting;
            std::set<Id> cancelling;
            {
                std::unique_lock lock(mutex);
                // Without libcurl nothing runs between requests: wait for the next one.
                if (!multi) wake.wait(lock, [&] { return stopping || !incoming.empty() || !cancelled.empty(); });
                if (stopping) break;
                // Swapped out so that the mutex is free during file reads and libcurl calls, whose
                // callbacks lock it themselves.
                starting.swap(incoming);
                cancelling.swap(cancelled);
            }
            for (auto& t : starting) {
                if (cancelling.contains(t->id)) continue;
                if (ReadsItself(t->request)) {
                    ReadFile(*t);
                    continue;
                }
                // StartCurl is not tried again after a failure: that fills unavailable, which
                // refuses the later transfers. Reading it without the mutex works because only
                // this thread writes it.
                if (!multi && (!unavailable.empty() || !StartCurl())) {
                    Refuse(*t, unavailable);
                    continue;
                }
                if (Transfer* raw = Begin(std::move(t))) running.push_back(raw);
            }
            std::erase_if(running, [&](Transfer* t) {
                if (!cancelling.contains(t->id)) return false;
                Drop(t);
                return true;
            });
            if (!multi) continue;
            int active = 0;
            curl->multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                // Copied out now, because the message is no longer valid once Finish removes the
                // handle.
                CURLcode code = msg->data.result;
                std::erase(running, t);
                Finish(std::unique_ptr<Transfer>(t), code);
            }
            // Waits for socket activity or a wakeup, at most 50 ms, so a cancel or a new transfer
            // is taken up promptly.
            curl->multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        for (Transfer* t : running) Drop(t);
        std::lock_guard lock(mutex);
        incoming.clear();
    }
};

Http::Http(std::vector<std::string> allowedPrefixes, FileAddresses files)
    : impl_(std::make_unique<Impl>()), previous_(Newest()) {
    impl_->filesThroughCurl = files == FileAddresses::ThroughCurl;
    for (auto& p : allowedPrefixes) AllowPrefix(std::move(p));
    // previous_ was read from Newest in the initialiser, so instances form a stack and are to be
    // destroyed in reverse order.
    Newest() = this;
}

Http::~Http() { Newest() = previous_; }

Http::Id Http::Send(HttpRequest request, DoneHandler onDone, ProgressHandler onProgress) {
    Id id = impl_->next++;
    impl_->callbacks.Add(id, std::move(onDone), std::move(onProgress));
    // Refusals are queued too, not delivered from here, so the caller has the id before its
    // handler runs.
    if (auto refused = HttpAnswer::RefusedAtSend(request.url, impl_->offline.load(), allowlist_)) {
        impl_->refusedAtSend.push_back({id, std::move(*refused)});
        return id;
    }
    auto t = std::make_unique<Impl::Transfer>();
    t->id = id;
    std::string url = request.url;
    t->request = std::move(request);
    std::string why;
    if (impl_->Queue(std::move(t), why)) return id;
    HttpResponse refused;
    refused.error = HttpErrorKind::Refused;
    refused.message = url + ": " + why;
    impl_->refusedAtSend.push_back({id, std::move(refused)});
    return id;
}

void Http::Cancel(Id id) {
    if (!impl_->callbacks.Remove(id)) return;
    std::erase_if(impl_->refusedAtSend, [id](const Impl::Finished& f) { return f.id == id; });
    {
        std::lock_guard lock(impl_->mutex);
        impl_->cancelled.insert(id);
    }
    impl_->Wake();
}

void Http::SetOffline(bool offline) { impl_->offline = offline; }
bool Http::offline() const { return impl_->offline.load(); }

void Http::Pump() {
    // Most frames have nothing to hand over: they take the lock once and make nothing.
    if (impl_->refusedAtSend.empty()) {
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished.empty() && impl_->progress.empty()) return;
    }
    // The answers are moved into locals so the callbacks run with the mutex free: one that calls
    // Send or Cancel does not deadlock, and a refusal it causes waits for the next Pump.
    std::deque<Impl::Finished> done;
    std::map<Id, Impl::Progress> moved;
    done.swap(impl_->refusedAtSend);
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& f : impl_->finished) done.push_back(std::move(f));
        impl_->finished.clear();
        moved.swap(impl_->progress);
    }
    for (auto& [id, p] : moved) impl_->callbacks.Progress(id, p.received, p.total);
    for (auto& f : done) impl_->callbacks.Done(f.id, f.response);
}

std::size_t Http::Pending() const { return impl_->callbacks.size(); }

}  // namespace engine::net
