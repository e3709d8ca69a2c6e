// The publisher's fixed event set: level start and finish, and the three ad-funnel events.
#pragma once

#include <string>

#include "platform/sdk/PublisherAnalytics.h"
#include "platform/time/Behaviour.h"

// Declares one typed call for each fixed event, so a caller passes plain values and never spells
// out parameter names. The three ad calls share one signature, which the private helper repeats
// with an event name in front. A force flag comes last in every call, and the class declares no
// fields, so it adds no state of its own between calls.
class TessalAnalytics : public engine::Behaviour {
public:
    void LevelStart(int _levelNumber, const std::string& _levelName, int _levelCount, int _level_random, bool _force);
    void LevelFinish(int _levelNumber, const std::string& _levelName, int _levelCount, int _level_random,
                     const std::string& _result, int _time, int _continue, bool _force);
    void VideoAdsAvailable(const std::string& _ad_type, const std::string& _placement, const std::string& _result,
                           bool _connection, bool _force);
    void VideoAdsStarted(const std::string& _ad_type, const std::string& _placement, const std::string& _result,
                         bool _connection, bool _force);
    void VideoAdsWatch(const std::string& _ad_type, const std::string& _placement, const std::string& _result,
                       bool _connection, bool _force);
    // The event name is the caller's to choose here, and the parameters come as OrderedParams.
    void SendAnalyticEvent(const std::string& _eventName, const sdk::OrderedParams& _paramDic, bool _force);

private:
    void VideoAdsEvent(const char* eventName, const std::string& adType, const std::string& placement,
                       const std::string& result, bool connection, bool force);
};
