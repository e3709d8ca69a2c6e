// A two-picture switch: exactly one of the on and off pictures shows, following `state`.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

namespace Framework::Views {

class BaseGoSwitcherView : public engine::Behaviour {
public:
    bool state = false;
    engine::ObjRef<engine::GameObject> gameObjectOn;
    engine::ObjRef<engine::GameObject> gameObjectOff;

    bool Switch();
    bool Switch(bool _state);
    void TurnOn();
    void TurnOFff();
    void StateChanged();

    static void Describe(engine::Fields<BaseGoSwitcherView>& f) {
        f("state", &BaseGoSwitcherView::state);
        f("gameObjectOn", &BaseGoSwitcherView::gameObjectOn);
        f("gameObjectOff", &BaseGoSwitcherView::gameObjectOff);
    }
};

}  // namespace Framework::Views
