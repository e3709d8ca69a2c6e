// One analytics back-end behind the statistic fan-out, addressed by its category.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Framework::Managers::Statistics {

// Event parameters in the order they were added; absent (nullopt) for most events.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class IStatisticSystem {
public:
    virtual ~IStatisticSystem();

    virtual void Init() = 0;
    virtual std::string GetCategory() = 0;
    virtual void SendEvent(const std::string& eventName, const std::optional<EventParams>& eventParams) = 0;
    virtual void SendLevelWinEvent(int levelNumb) = 0;
    virtual void SendLevelLooseEvent(int levelNumb) = 0;
    virtual void OnAppPause(bool pauseStatus) = 0;
    virtual void OnAppFocus(bool hasFocus) = 0;
};

}  // namespace Framework::Managers::Statistics
