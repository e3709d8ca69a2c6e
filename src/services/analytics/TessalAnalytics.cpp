/*
 * Builds named events with parameters for level progress and video ads and hands them to the
 * publisher analytics. The public methods only choose the event name and fields; SendAnalyticEvent
 * does every actual send and decides whether the buffer is flushed at once. The three video ad
 * events share one helper and so carry identical fields.
 */
#include "services/analytics/TessalAnalytics.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"

void TessalAnalytics::LevelStart(int _levelNumber, const std::string& _levelName, int _levelCount, int _level_random,
                                 bool _force) {
    engine::Log::Debug(" APP METRICA !  LEVEL STARTED ");
    // The int arguments are widened to 64 bits for the parameter values; the braces would reject a
    // narrowing conversion at compile time.
    SendAnalyticEvent("level_start",
                      {{"level_number", std::int64_t{_levelNumber}},
                       {"level_name", _levelName},
                       {"level_count", std::int64_t{_levelCount}},
                       {"level_random", std::int64_t{_level_random}}},
                      _force);
}

void TessalAnalytics::LevelFinish(int _levelNumber, const std::string& _levelName, int _levelCount, int _level_random,
                                  const std::string& _result, int _time, int _continue, bool _force) {
    // Begins with the same four fields as level_start, so the two events of a level can be
    // matched, then adds the outcome, time and continue values.
    SendAnalyticEvent("level_finish",
                      {{"level_number", std::int64_t{_levelNumber}},
                       {"level_name", _levelName},
                       {"level_count", std::int64_t{_levelCount}},
                       {"level_random", std::int64_t{_level_random}},
                       {"result", _result},
                       {"time", std::int64_t{_time}},
                       {"continue", std::int64_t{_continue}}},
                      _force);
}

// Single place for the video ad fields: a change here reaches the available, started and watch
// events alike. The connection is sent as a bool, the rest as text.
void TessalAnalytics::VideoAdsEvent(const char* eventName, const std::string& adType, const std::string& placement,
                                    const std::string& result, bool connection, bool force) {
    SendAnalyticEvent(eventName,
                      {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}},
                      force);
}

void TessalAnalytics::VideoAdsAvailable(const std::string& _ad_type, const std::string& _placement,
                                        const std::string& _result, bool _connection, bool _force) {
    VideoAdsEvent("video_ads_available", _ad_type, _placement, _result, _connection, _force);
}

void TessalAnalytics::VideoAdsStarted(const std::string& _ad_type, const std::string& _placement,
                                      const std::string& _result, bool _connection, bool _force) {
    VideoAdsEvent("video_ads_started", _ad_type, _placement, _result, _connection, _force);
}

void TessalAnalytics::VideoAdsWatch(const std::string& _ad_type, const std::string& _placement,
                                    const std::string& _result, bool _connection, bool _force) {
    VideoAdsEvent("video_ads_watch", _ad_type, _placement, _result, _connection, _force);
}

// Parameters go on in the order the callers list them.
void TessalAnalytics::SendAnalyticEvent(const std::string& _eventName, const sdk::OrderedParams& _paramDic, bool _force) {
    sdk::IPublisherAnalytics& publisher = sdk::PublisherAnalytics();
    publisher.ReportEvent(_eventName, _paramDic);
    // Flushed after the report, so the buffer already holds this event. Without force, sending is
    // left to the publisher library.
    if (_force) publisher.SendEventsBuffer();
}
