/*
 * Reads local wall-clock time and turns date-times into stored stamps and durations into texts.
 * NowSeconds, GetDate and GetDifference take the current time from Now, so one installed clock
 * steers them together. SaveDate writes a stamp as a plain decimal tick count, and GetDate parses
 * that same form back.
 */
#include "framework/Common/DateMaster.h"

#include <ctime>
#include <cstdio>
#include <cstdlib>

#include "framework/Common/NumberText.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Framework::Common {
namespace {

// Built on first use, so it is ready whenever a caller reaches it; an empty function means the
// system clock.
DateMaster::Clock& Override() {
    static DateMaster::Clock clock;
    return clock;
}

struct Parts {
    std::int64_t hours, minutes, seconds;
};

// Components as a duration reports them: hours within the day, each taken toward zero.
Parts AbsoluteParts(TimeSpan duration) {
    std::int64_t ticks = duration.count();
    // Division and remainder both truncate toward zero and llabs drops the sign, so -90 s gives 1
    // min 30 s. Whole days fall away: 25 h gives 1 h.
    auto part = [ticks](std::int64_t unit, std::int64_t modulo) { return std::llabs((ticks / unit) % modulo); };
    return {part(36'000'000'000LL, 24), part(600'000'000LL, 60), part(10'000'000LL, 60)};
}

}  // namespace

DateTime DateMaster::SystemNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // std::tm holds whole seconds only, so the remainder is kept aside and added back after the
    // calendar conversion.
    auto fraction = std::chrono::duration_cast<Ticks>(now - std::chrono::system_clock::from_time_t(seconds));
    std::tm local{};
    localtime_r(&seconds, &local);
    return Make(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                local.tm_hour, local.tm_min, local.tm_sec) +
           fraction;
}

DateTime DateMaster::Now() { return Override() ? Override()() : SystemNow(); }
void DateMaster::SetClock(Clock clock) { Override() = std::move(clock); }
void DateMaster::ResetClock() { Override() = nullptr; }

DateTime DateMaster::Make(int year, unsigned month, unsigned day, int hours, int minutes, int seconds) {
    using namespace std::chrono;
    local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // The time of day is added as durations, so it may run past its usual range: hour 25 on 1
    // January gives 01:00 on 2 January.
    return DateTime(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

int DateMaster::NowSeconds() {
    auto since = Now() - Make(2014, 1, 1);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

void DateMaster::SaveDate(DateTime _date, std::string_view _saveKey) {
    engine::PlayerPrefs::SetString(_saveKey, std::to_string(_date.time_since_epoch().count()));
}

DateTime DateMaster::GetDate(std::string_view _saveKey) {
    // A key that was never saved reads as now, not as an ancient date; saved text that is not an
    // integer throws from ParseLong.
    if (!engine::PlayerPrefs::HasKey(_saveKey)) return Now();
    return DateTime(Ticks(ParseLong(engine::PlayerPrefs::GetString(_saveKey))));
}

TimeSpan DateMaster::GetDifference(DateTime _oldDate) { return Now() - _oldDate; }

std::string DateMaster::ToCustomString(TimeSpan duration) {
    auto p = AbsoluteParts(duration);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(p.hours),
                  static_cast<long long>(p.minutes), static_cast<long long>(p.seconds));
    return text;
}

std::string DateMaster::GetFormatedTimeSpan(TimeSpan duration) {
    auto p = AbsoluteParts(duration);
    char text[96];
    // Leading zero units are left out: 3725 s shows three parts (01, 02, 05), 65 s only minutes
    // and seconds.
    if (p.hours > 0)
        std::snprintf(text, sizeof text, "%02lld ч, %02lld мин, %02lld сек", static_cast<long long>(p.hours),
                      static_cast<long long>(p.minutes), static_cast<long long>(p.seconds));
    else if (p.minutes > 0)
        std::snprintf(text, sizeof text, "%02lld мин, %02lld сек", static_cast<long long>(p.minutes),
                      static_cast<long long>(p.seconds));
    else
        std::snprintf(text, sizeof text, "%02lld сек", static_cast<long long>(p.seconds));
    return text;
}

}  // namespace Framework::Common
