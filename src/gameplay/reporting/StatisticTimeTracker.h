// The play time of the current level, counted in scaled frame time, and its report bucket.
#pragma once

#include <string>

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class StatisticTimeTracker : public engine::Behaviour {
public:
    float seconds = 0;
    bool isStarted = false;

    void StartTrack();
    void StopTrack() { isStarted = false; }
    int GetSeconds() const { return static_cast<int>(seconds); }
    std::string GetTimeCostumeString() const;
    static std::string TimeBucket(float s);

    void Update() override;

    static void Describe(engine::Fields<StatisticTimeTracker>&) {}
};
