// A string-keyed publish/subscribe hub for components.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/time/Behaviour.h"

namespace Framework::Interfaces {

class IEventDispatcherListenier {
public:
    virtual ~IEventDispatcherListenier() = default;
    // Receives the arguments just as they were posted. One listener may be added under several
    // codes, so EventCode tells them apart, and Param is null when the poster left it out.
    virtual void OnEvent(const std::string& EventCode, engine::Component* Sender, engine::Object* Param) = 0;
};

}  // namespace Framework::Interfaces

namespace Framework::Managers::Event {

class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void AddListener(const std::string& EventCode, Framework::Interfaces::IEventDispatcherListenier* Listener) = 0;
    virtual void PostNotification(const std::string& EventCode, engine::Component* Sender, engine::Object* Param) = 0;
    virtual void RemoveEvent(const std::string& EventCode) = 0;
    virtual void RemoveRedundancies() = 0;
};

class EventDispatcher : public engine::Behaviour {
public:
    using Listener = engine::ObjRef<Framework::Interfaces::IEventDispatcherListenier>;
    // Listeners stand in the order they were added, and one added twice is called twice. A
    // reference that has gone empty is skipped when posting and dropped by RemoveRedundancies.
    std::map<std::string, std::vector<Listener>> Listeners;

    void Awake() override;
    // The scene-loaded handler captures this, so the subscription must end before the dispatcher
    // goes away.
    void OnDestroy() override { sceneLoaded_.Reset(); }

    void AddListener(const std::string& EventCode, Framework::Interfaces::IEventDispatcherListenier* Listener);
    // Calls the listeners directly, before returning; a code nobody listens to does nothing.
    void PostNotification(const std::string& EventCode, engine::Component* Sender, engine::Object* Param = nullptr);
    void RemoveEvent(const std::string& EventCode);
    // Drops destroyed listeners and the codes left without any.
    void RemoveRedundancies();

private:
    // Made in Awake, so that listeners lost in a scene change are pruned after each load.
    engine::Subscription sceneLoaded_;
};

}  // namespace Framework::Managers::Event
