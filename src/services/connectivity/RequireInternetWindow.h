// The window that tells the player an internet connection is needed; its controller shows and
// hides it after every probe.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class RequireInternetWindow : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;

    void Show();
    void Hide();
    bool IsShown() const;

    static void Describe(engine::Fields<RequireInternetWindow>& f) { f("visual", &RequireInternetWindow::visual); }
};
