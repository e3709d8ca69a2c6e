/*
 * Turns analytics calls into entries of the event journal, stamped with JournalTime and labelled
 * by back-end: product, attribution or publisher. The enum values become fixed lower-case words on
 * the way, and extra values travel as a JSON object. Named timers are held in memory and write no
 * entry themselves; StopTimer hands the measured time to the caller, who can pass it on as an ad
 * event's duration.
 */
#include "platform/sdk/DesktopAnalytics.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace sdk {

IProductAnalytics::~IProductAnalytics() = default;
IInstallAttribution::~IInstallAttribution() = default;
IPublisherAnalytics::~IPublisherAnalytics() = default;

// Asking for the engine first lets reports be made before an engine exists or after it has gone.
double JournalTime() { return engine::Engine::HasCurrent() ? engine::Time::timeAsDouble() : 0.0; }
double UnscaledNow() { return engine::Engine::HasCurrent() ? engine::Time::unscaledTime() : 0.0; }

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}
std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked: return "clicked";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
        case AdAction::RewardReceived: return "reward_received";
    }
    return "?";
}
std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Interstitial: return "interstitial";
        case AdType::Banner: return "banner";
    }
    return "?";
}

// Checks an id of one to five parts joined by colons, each of 1 to 32 characters from the
// permitted set. For "a:b" the first pass takes "a" and moves start to 2; the second finds no
// colon, takes "b" and ends the loop. `why` may be null and is set only on failure.
bool IsValidDesignEventId(std::string_view id, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = id.find(':', start);
        std::string_view part = id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++parts;
        // Counted before the part is examined, so a sixth part is refused for the count even when
        // it is also empty.
        if (parts > 5) return fail("more than five parts");
        // This also catches an empty id (part 1) and a colon at the end: "a:" fails on part 2.
        if (part.empty()) return fail("part " + std::to_string(parts) + " is empty");
        if (part.size() > 32) return fail("part " + std::to_string(parts) + " is longer than 32 characters");
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view(" -_.()!?").find(c) != std::string_view::npos;
            if (!ok) return fail(std::string("part ") + std::to_string(parts) + " holds '" + c + "'");
        }
        if (end == std::string_view::npos) break;
        // After a final colon this equals the size of the id, which substr accepts and answers
        // with an empty part.
        start = end + 1;
    }
    return true;
}

DesktopProductAnalytics::DesktopProductAnalytics(EventJournal& journal, std::string abTestId, std::string abVariantId)
    : journal_(journal), abTestId_(std::move(abTestId)), abVariantId_(std::move(abVariantId)) {}

void DesktopProductAnalytics::Initialize() { initialized_ = true; }

void DesktopProductAnalytics::AddDesignEvent(const std::string& eventId) {
    std::string why;
    // The check only reports, and only in builds with the debug log; the entry is written either
    // way.
    if (!IsValidDesignEventId(eventId, &why)) {
#ifdef CROSSROADS_DEBUG_LOG
        engine::Log::Error("product analytics: design event \"" + eventId + "\" breaks the id rules: " + why);
#endif
    }
    journal_.Append({JournalTime(), "product", "design", eventId, std::nullopt, Json::object()});
}

void DesktopProductAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    journal_.Append({JournalTime(), "product", "progression", progression, std::nullopt,
                     {{"status", std::string(ToString(status))}}});
}

// Shared by both AddAdEvent overloads. A null duration leaves the "duration" member out, while a
// pointer to 0 records a real 0, so readers can tell the two apart.
void DesktopProductAnalytics::AdEvent(AdAction action, AdType type, const std::string& network,
                                      const std::string& placement, const std::int64_t* durationMs) {
    Json params = {{"action", std::string(ToString(action))},
                             {"ad_type", std::string(ToString(type))},
                             {"network", network},
                             {"placement", placement}};
    if (durationMs) params["duration"] = *durationMs;
    journal_.Append({JournalTime(), "product", "ad", std::string(ToString(action)), std::nullopt, std::move(params)});
}

void DesktopProductAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& network,
                                         const std::string& placement) {
    AdEvent(action, type, network, placement, nullptr);
}

void DesktopProductAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& network,
                                         const std::string& placement, std::int64_t durationMs) {
    AdEvent(action, type, network, placement, &durationMs);
}

// Starting a name already in use throws away its earlier time and begins again from zero.
void DesktopProductAnalytics::StartTimer(const std::string& name) { timers_[name] = Timer{0, UnscaledNow(), true}; }

void DesktopProductAnalytics::PauseTimer(const std::string& name) {
    auto it = timers_.find(name);
    if (it == timers_.end() || !it->second.running) return;
    // Banks the stretch since the last start or resume. Without the running check above, a second
    // pause would count that stretch twice.
    it->second.accumulated += UnscaledNow() - it->second.since;
    it->second.running = false;
}

void DesktopProductAnalytics::ResumeTimer(const std::string& name) {
    auto it = timers_.find(name);
    if (it == timers_.end() || it->second.running) return;
    // Moving the start to now leaves the paused time out of the sum.
    it->second.since = UnscaledNow();
    it->second.running = true;
}

// Started at 10 s, paused at 12, resumed at 20 and stopped at 21.5, a timer gives 2 + 1.5 = 3.5 s,
// returned as 3500. An unknown name gives 0, and so does a second stop, because the first removes
// the timer.
std::int64_t DesktopProductAnalytics::StopTimer(const std::string& name) {
    auto it = timers_.find(name);
    if (it == timers_.end()) return 0;
    double seconds = it->second.accumulated + (it->second.running ? UnscaledNow() - it->second.since : 0.0);
    timers_.erase(it);
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s becomes 1235.
    return static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
}

void DesktopProductAnalytics::ApplyRemoteConfiguration(std::string abTestId, std::string abVariantId) {
    abTestId_ = std::move(abTestId);
    abVariantId_ = std::move(abVariantId);
    // Raised after both ids are stored, so a listener that asks for them gets the new ones. It is
    // raised even when they have not changed.
    remoteConfigurationUpdated.Invoke();
}

void DesktopInstallAttribution::Initialize(const std::string& devKey, const std::string& appId) {
    devKey_ = devKey;
    appId_ = appId;
}

void DesktopInstallAttribution::SendEvent(const std::string& name,
                                          const std::optional<std::map<std::string, std::string>>& params) {
    // Starting from an empty object makes absent parameters and an empty map give the same entry.
    Json p = Json::object();
    if (params)
        for (auto& [k, v] : *params) p[k] = v;
    journal_.Append({JournalTime(), "attribution", "event", name, std::nullopt, std::move(p)});
}

void DesktopPublisherAnalytics::ReportEvent(const std::string& name, const OrderedParams& params) {
    Json p = Json::object();
    for (auto& [key, value] : params) {
        auto& slot = p[key];
        // Each value is assigned in its own type, so a number stays a number in the JSON. A
        // repeated key keeps its last value.
        std::visit([&slot](const auto& v) { slot = v; }, value);
    }
    journal_.Append({JournalTime(), "publisher", "event", name, std::nullopt, std::move(p)});
}

}  // namespace sdk
