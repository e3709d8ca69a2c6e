/*
 * Time adds up only between a start and a stop; stopping keeps the total, so its bucket can still
 * be read.
 */
#include "gameplay/reporting/StatisticTimeTracker.h"

#include "platform/time/Time.h"

void StatisticTimeTracker::StartTrack() {
    seconds = 0;
    isStarted = true;
}

void StatisticTimeTracker::Update() {
    if (isStarted) seconds += engine::Time::deltaTime();
}

std::string StatisticTimeTracker::GetTimeCostumeString() const { return TimeBucket(seconds); }

std::string StatisticTimeTracker::TimeBucket(float s) {
    // Upper bounds are inclusive: exactly 60 gives "30-60", and 0 gives an empty string.
    if (s > 180) return "180+";
    if (s > 120) return "120-180";
    if (s > 60) return "60-120";
    if (s > 30) return "30-60";
    if (s > 10) return "10-30";
    if (s > 0) return "0-10";
    return "";
}
