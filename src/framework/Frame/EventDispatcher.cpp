#include "framework/Frame/EventDispatcher.h"

#include "platform/scene/SceneManager.h"

namespace Framework::Managers::Event {

void EventDispatcher::Awake() {
    sceneLoaded_ = engine::SceneManager::Current().sceneLoaded.Subscribe(
        [this](engine::Scene&, engine::LoadSceneMode) { RemoveRedundancies(); });
}

void EventDispatcher::AddListener(const std::string& EventCode, Framework::Interfaces::IEventDispatcherListenier* Listener) {
    Listeners[EventCode].emplace_back(Listener);
}

void EventDispatcher::PostNotification(const std::string& EventCode, engine::Component* Sender, engine::Object* Param) {
    auto it = Listeners.find(EventCode);
    if (it == Listeners.end()) return;
    // Index walk with the count read each step: a listener added for this code during the post
    // is called in the same walk.
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        Framework::Interfaces::IEventDispatcherListenier* listener = it->second[i].get();
        if (listener) listener->OnEvent(EventCode, Sender, Param);
        it = Listeners.find(EventCode);
        if (it == Listeners.end()) return;  // the code was removed by a listener
    }
}

void EventDispatcher::RemoveEvent(const std::string& EventCode) { Listeners.erase(EventCode); }

void EventDispatcher::RemoveRedundancies() {
    std::map<std::string, std::vector<Listener>> kept;
    for (auto& [code, list] : Listeners) {
        std::vector<Listener> alive = list;
        for (std::size_t i = alive.size(); i-- > 0;)
            if (!alive[i]) alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(i));
        if (!alive.empty()) kept.emplace(code, std::move(alive));
    }
    Listeners = std::move(kept);
}

}  // namespace Framework::Managers::Event
