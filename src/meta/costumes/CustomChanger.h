// Shows one of an object's children as its costume: the designer's index picks which.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CustomChanger : public engine::Behaviour {
public:
    std::vector<engine::ObjRef<engine::GameObject>> customList;
    bool isInit = false;
    int customIndex = 0;

    void Start() override { TryInit(); }
    void TryInit();
    // Hides every child of the list, then shows the one at `_index` (none when it is out of range).
    void ChangeCostum(int _index);

    static void Describe(engine::Fields<CustomChanger>& f) { f("customIndex", &CustomChanger::customIndex); }
};
