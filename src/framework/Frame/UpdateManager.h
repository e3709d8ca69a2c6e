// The game scene's tick dispatcher: plain objects register here for the frame, physics-step,
// after-frame and once-a-second rhythms instead of each needing a component.
#pragma once

#include <vector>

#include "framework/Frame/TickInterfaces.h"
#include "platform/core/Event.h"
#include "platform/time/Behaviour.h"

namespace Framework::Managers {

class UpdateManager : public engine::Behaviour {
public:
    // Appends the object to every list whose interface it implements; duplicates allowed.
    template <class T>
    void AddTo(T* updateble) {
        using namespace Framework::Interfaces;
        if (auto* t = dynamic_cast<ITick*>(updateble)) ticks.push_back(t);
        if (auto* t = dynamic_cast<ITickFixed*>(updateble)) ticksFixes.push_back(t);
        if (auto* t = dynamic_cast<ITickLate*>(updateble)) ticksLate.push_back(t);
        if (auto* t = dynamic_cast<ITickSec*>(updateble)) tickSecs.push_back(t);
    }
    // Removes the first registration from each list whose interface it implements.
    template <class T>
    void RemoveFrom(T* updateble) {
        using namespace Framework::Interfaces;
        if (auto* t = dynamic_cast<ITick*>(updateble)) RemoveFirst(ticks, t);
        if (auto* t = dynamic_cast<ITickFixed*>(updateble)) RemoveFirst(ticksFixes, t);
        if (auto* t = dynamic_cast<ITickLate*>(updateble)) RemoveFirst(ticksLate, t);
        if (auto* t = dynamic_cast<ITickSec*>(updateble)) RemoveFirst(tickSecs, t);
    }

    void Tick();
    void TickFixed();
    void TickLate();
    void TickSec();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::vector<Interfaces::ITick*> ticks;
    std::vector<Interfaces::ITickFixed*> ticksFixes;
    std::vector<Interfaces::ITickLate*> ticksLate;
    std::vector<Interfaces::ITickSec*> tickSecs;
    bool OnSceneChanged = false;
    float sec = 1;

private:
    template <class L, class T>
    static void RemoveFirst(std::vector<L*>& list, T* item) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == item) {
                list.erase(it);
                return;
            }
    }
    engine::Subscription sceneChanged_;
};

}  // namespace Framework::Managers
