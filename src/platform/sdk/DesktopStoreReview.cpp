/*
 * Decides whether a review prompt may show, keeps the times of past prompts in a small JSON file,
 * and tells the caller when the prompt has closed. RequestReview either opens a prompt or queues
 * the callback for the next BeforeUpdate, so a caller waiting for it is answered in both cases.
 * Close ends an open prompt, called by a front end or by BeforeUpdate.
 */
#include "platform/sdk/DesktopStoreReview.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/sdk/DesktopAnalytics.h"

namespace sdk {

IStoreReview::~IStoreReview() = default;

std::optional<StoreReviewAnswer> ParseStoreReviewAnswer(std::string_view text) {
    if (text == "rate") return StoreReviewAnswer::Rate;
    if (text == "dismiss") return StoreReviewAnswer::Dismiss;
    if (text == "unavailable") return StoreReviewAnswer::Unavailable;
    return std::nullopt;
}

DesktopStoreReview::DesktopStoreReview(EventJournal& journal, std::filesystem::path stateFile, StoreReviewAnswer answer,
                                       Clock clock)
    : journal_(journal), stateFile_(std::move(stateFile)), answer_(answer), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
    LoadState();
}

void DesktopStoreReview::LoadState() {
    if (stateFile_.empty()) return;
    std::ifstream in(stateFile_);
    if (!in) return;
    auto j = Json::parse(in, nullptr, false);
    // A damaged file forgets the history, which at worst allows one prompt too many.
    if (j.is_discarded() || !j.contains("shown") || !j["shown"].is_array()) return;
    for (auto& s : j["shown"])
        if (s.is_number_integer())
            shown_.push_back(std::chrono::system_clock::time_point(std::chrono::seconds(s.get<std::int64_t>())));
}

// Writes a second file and renames it over the first, so an interrupted write leaves the old
// history whole. Times are kept in whole seconds since the epoch.
void DesktopStoreReview::SaveState() const {
    if (stateFile_.empty()) return;
    Json j = {{"shown", Json::array()}};
    for (auto& t : shown_)
        j["shown"].push_back(std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count());
    std::filesystem::create_directories(stateFile_.parent_path());
    auto temp = stateFile_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump();
    }
    std::error_code ec;
    std::filesystem::rename(temp, stateFile_, ec);
    if (ec) engine::Log::Warning("store review: cannot keep its history: " + ec.message());
}

bool DesktopStoreReview::CanRequestReview() const {
    if (answer_ == StoreReviewAnswer::Unavailable || open_) return false;
    auto now = clock_();
    int lastYear = 0;
    for (auto& t : shown_) {
        // A gap of exactly 7 days is enough. A stored time that lies in the future also refuses,
        // as the difference is negative.
        if (now - t < kMinGap) return false;
        // With prompts on days 0, 10 and 20, day 30 counts three and is refused; on day 365 the
        // first no longer counts, leaving two.
        if (now - t < std::chrono::hours(24 * 365)) ++lastYear;
    }
    return lastYear < kMaxPerYear;
}

void DesktopStoreReview::RequestReview(std::function<void()> closed) {
    if (!CanRequestReview()) {
        toClose_.push_back(std::move(closed));
        return;
    }
    shown_.push_back(clock_());
    // Saved before the prompt opens, so quitting while it is open still uses up one showing.
    SaveState();
    open_ = true;
    openCallback_ = std::move(closed);
    journal_.Append({JournalTime(), "review", "prompt", "shown", std::nullopt, Json::object()});
}

void DesktopStoreReview::Close() {
    if (!open_) return;
    // Cleared before the callback runs, so the callback sees the prompt as closed and a nested
    // Close does nothing.
    open_ = false;
    journal_.Append({JournalTime(), "review", "prompt", answer_ == StoreReviewAnswer::Rate ? "rated" : "dismissed",
                     std::nullopt, Json::object()});
    if (auto callback = std::move(openCallback_)) callback();
}

void DesktopStoreReview::BeforeUpdate() {
    // Taken out first, since a callback may request a review again and add to the list while it is
    // being walked.
    auto closing = std::move(toClose_);
    toClose_.clear();
    for (auto& c : closing)
        if (c) c();
    if (open_ && !frontEndDraws_) Close();
}

}  // namespace sdk
