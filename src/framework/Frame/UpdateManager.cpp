#include "framework/Frame/UpdateManager.h"

#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace Framework::Managers {

// Walks read the count at every step: an entry added during a pass is called in that pass, and
// removing one shifts the later ones down (the entry that moves into the current slot waits).
void UpdateManager::Tick() {
    for (std::size_t i = 0; i < ticks.size(); ++i) ticks[i]->Tick();
}
void UpdateManager::TickFixed() {
    for (std::size_t i = 0; i < ticksFixes.size(); ++i) ticksFixes[i]->TickFixed();
}
void UpdateManager::TickLate() {
    for (std::size_t i = 0; i < ticksLate.size(); ++i) ticksLate[i]->TickLate();
}
void UpdateManager::TickSec() {
    for (std::size_t i = 0; i < tickSecs.size(); ++i) tickSecs[i]->TickSec();
}

void UpdateManager::Start() {
    sceneChanged_ = engine::SceneManager::Current().activeSceneChanged.Subscribe([this](engine::Scene*, engine::Scene&) {
        OnSceneChanged = true;
        sceneChanged_.Reset();
    });
}

void UpdateManager::Update() {
    if (OnSceneChanged) return;
    if (sec > 0) {
        sec -= engine::Time::deltaTime();
    } else {
        sec = 1;  // the overshoot is dropped
        TickSec();
    }
    Tick();
}

void UpdateManager::FixedUpdate() {
    if (!OnSceneChanged) TickFixed();
}

void UpdateManager::LateUpdate() {
    if (!OnSceneChanged) TickLate();
}

void UpdateManager::OnDestroy() {
    ticks.clear();
    ticksFixes.clear();
    ticksLate.clear();
    tickSecs.clear();
    sceneChanged_.Reset();
}

}  // namespace Framework::Managers
