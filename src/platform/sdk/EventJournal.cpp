#include "platform/sdk/EventJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/core/Log.h"

namespace sdk {

Json JournalEntry::ToJson() const {
    Json j = {{"t", t}, {"sdk", sdk}, {"kind", kind}, {"name", name}};
    j["category"] = category ? Json(*category) : Json(nullptr);
    j["params"] = params;
    return j;
}

JournalEntry JournalEntry::FromJson(const Json& j) {
    JournalEntry e;
    e.t = j.value("t", 0.0);
    e.sdk = j.value("sdk", "");
    e.kind = j.value("kind", "");
    e.name = j.value("name", "");
    if (auto c = j.find("category"); c != j.end() && c->is_string()) e.category = c->get<std::string>();
    if (auto p = j.find("params"); p != j.end() && p->is_object()) e.params = *p;
    return e;
}

std::filesystem::path EventJournal::FileIn(const std::filesystem::path& dataDir) {
    return dataDir / "analytics" / "events.jsonl";
}

EventJournal::EventJournal(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::filesystem::create_directories(file_.parent_path());
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot open the analytics journal " + file_.string() + ": " + std::strerror(errno));
    // A line torn by a crash is ended here, so the next entry does not join it and get lost.
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    if (in && in.tellg() > 0) {
        in.seekg(-1, std::ios::end);
        if (in.get() != '\n') {
            if (::write(fd_, "\n", 1) != 1)
                engine::Log::Error(std::string("analytics journal: write failed: ") + std::strerror(errno));
            unsynced_ = true;
        }
    }
}

EventJournal::~EventJournal() {
    if (fd_ >= 0) {
        Sync();
        ::close(fd_);
    }
}

void EventJournal::Append(JournalEntry entry) {
    if (fd_ >= 0) {
        // One write per line: with O_APPEND a reader never sees two lines interleaved.
        std::string line = entry.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        std::size_t done = 0;
        while (done < line.size()) {
            ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Reporting must not take the game down; the entry still reaches the listeners.
                engine::Log::Error(std::string("analytics journal: write failed: ") + std::strerror(errno));
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        unsynced_ = true;
    }
    entries_.push_back(std::move(entry));
    appended.Invoke(entries_.back());
}

void EventJournal::Sync() {
    // With nothing written since the last sync, a sync would only wait for the disk.
    if (fd_ < 0 || !unsynced_) return;
    if (::fsync(fd_) != 0) {
        engine::Log::Error(std::string("analytics journal: sync failed: ") + std::strerror(errno));
        return;
    }
    unsynced_ = false;
}

std::vector<JournalEntry> ReadJournal(const std::filesystem::path& file) {
    std::vector<JournalEntry> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        out.push_back(JournalEntry::FromJson(j));
    }
    return out;
}

}  // namespace sdk
