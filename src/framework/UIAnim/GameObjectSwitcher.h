// Shows one of several objects at a time.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameObjectSwitcher : public engine::Behaviour {
public:
    std::vector<engine::ObjRef<engine::GameObject>> gameObjects;

    static void Describe(engine::Fields<GameObjectSwitcher>& f) { f("gameObjects", &GameObjectSwitcher::gameObjects); }

    void Start() override;
    // A number outside the list, negative ones included, changes nothing.
    void SwitchObject(int _objectNumber);
};
