// One durable record of every analytics report the game hands to an SDK layer: a JSON object a
// line in `<data dir>/analytics/events.jsonl`, and the same entries for in-process listeners.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace sdk {

// Parameters keep the order the reporter gave them.
using Json = nlohmann::ordered_json;

struct JournalEntry {
    double t = 0;      // game time of the report, in seconds
    std::string sdk;   // "product", "attribution", "publisher", "review"
    std::string kind;  // "design", "progression", "ad", "event", "prompt"
    std::string name;
    std::optional<std::string> category;
    Json params = Json::object();

    Json ToJson() const;
    static JournalEntry FromJson(const Json& j);
};

class EventJournal {
public:
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    // Appends to `file`, creating it and its folder; an empty path keeps the entries in memory only.
    explicit EventJournal(std::filesystem::path file);
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    // Written through to the operating system at once, so a crash of the game loses nothing.
    void Append(JournalEntry entry);
    // Forces what was appended since the last sync onto the disk.
    void Sync();

    const std::vector<JournalEntry>& entries() const { return entries_; }
    const std::filesystem::path& file() const { return file_; }
    engine::Event<const JournalEntry&> appended;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool unsynced_ = false;  // written since the last sync
    std::vector<JournalEntry> entries_;
};

// Every entry of a journal file; a torn last line (a crash mid-write) is skipped.
std::vector<JournalEntry> ReadJournal(const std::filesystem::path& file);

}  // namespace sdk
