// Time stamps and duration texts in local wall-clock time. The clock can be replaced, so that
// tests and the headless runner decide what "now" is.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>
#include <string_view>

namespace Framework::Common {

// 100-nanosecond ticks, the resolution durations and stamps have always been kept in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A local wall-clock date-time: differences ignore daylight-saving changes, as the stored
// stamps always did.
using DateTime = std::chrono::local_time<Ticks>;
using TimeSpan = Ticks;

class DateMaster {
public:
    using Clock = std::function<DateTime()>;

    static DateTime Now();
    // Replaces the clock until ResetClock (nullptr also resets).
    static void SetClock(Clock clock);
    static void ResetClock();
    static DateTime SystemNow();

    static DateTime Make(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0, int seconds = 0);

    static int NowSeconds();
    static void SaveDate(DateTime _date, std::string_view _saveKey);
    static DateTime GetDate(std::string_view _saveKey);
    static TimeSpan GetDifference(DateTime _oldDate);
    static std::string ToCustomString(TimeSpan duration);
    static std::string GetFormatedTimeSpan(TimeSpan duration);
};

}  // namespace Framework::Common
