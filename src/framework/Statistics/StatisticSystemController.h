// The single entry point for named analytics events: fans each one out to the registered
// systems, all of them or only those of one category.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Statistics/IStatisticSystem.h"
#include "platform/time/Behaviour.h"

namespace Framework::Managers::Statistics {

class StatisticSystemController : public engine::Behaviour {
public:
    // Appends unless the list already holds this system. The controller keeps it alive.
    void AddStatisticSystem(std::shared_ptr<IStatisticSystem> statisticSystem);
    void Init();
    // `_category` absent: every system; otherwise only systems whose category equals it exactly.
    void SendEvent(const std::string& eventName, const std::optional<EventParams>& eventParams,
                   const std::optional<std::string>& _category);
    void SendLevelWinEvent(int levelNumb);
    void SendLevelLooseEvent(int levelNumb);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    const std::vector<std::shared_ptr<IStatisticSystem>>& statisticSystemList() const { return statisticSystemList_; }

private:
    std::vector<std::shared_ptr<IStatisticSystem>> statisticSystemList_;
};

}  // namespace Framework::Managers::Statistics
