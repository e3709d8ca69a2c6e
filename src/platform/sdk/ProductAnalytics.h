// The product-analytics layer: design, progression and ad events, named timers, and the A/B test
// the player was placed in by remote configuration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdType { RewardedVideo, Interstitial, Banner };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);

// The back-end's rule for design event ids: one to five parts separated by ":", each of 1 to 32
// letters, digits, blanks or "-_.()!?". `why` says what is wrong.
bool IsValidDesignEventId(std::string_view id, std::string* why = nullptr);

class IProductAnalytics {
public:
    virtual ~IProductAnalytics();

    virtual void Initialize() = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) = 0;
    virtual void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
                            std::int64_t durationMs) = 0;

    virtual void StartTimer(const std::string& name) = 0;
    virtual void PauseTimer(const std::string& name) = 0;
    virtual void ResumeTimer(const std::string& name) = 0;
    // The time the timer ran, pauses excluded, in milliseconds; 0 for a timer that was never started.
    virtual std::int64_t StopTimer(const std::string& name) = 0;

    virtual std::string GetABTestingId() const = 0;
    virtual std::string GetABTestingVariantId() const = 0;

    engine::Event<> remoteConfigurationUpdated;
};

}  // namespace sdk
