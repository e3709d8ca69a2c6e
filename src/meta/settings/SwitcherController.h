// Connects one switch view to its setting model through the tick dispatcher: a press is applied
// in the frame it happens, and a freshly loaded setting is shown on the picture.
#pragma once

#include "framework/Frame/TickInterfaces.h"
#include "framework/Frame/UpdateManager.h"
#include "meta/settings/ButtonSwitcherView.h"
#include "meta/settings/SwitchModel.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Container.h"
#include "platform/di/Injectable.h"

class SwitcherController : public Framework::Interfaces::ITick,
                           public Framework::Interfaces::ITickLate,
                           public di::IDisposable {
public:
    explicit SwitcherController(::SwitchModel& model) : SwitchModel(&model) {}

    engine::ObjRef<ButtonSwitcherView> SwitcherView;
    ::SwitchModel* SwitchModel = nullptr;
    engine::ObjRef<Framework::Managers::UpdateManager> updateManager;

    // Loading again moves the registration rather than doubling it.
    void Load(ButtonSwitcherView* _buttonSwitcherView, Framework::Managers::UpdateManager* _updateManager);
    void Unload();

    // Leaves the dispatcher too: it would otherwise call a controller the container has let go.
    void Dispose() override;
    void Tick() override;
    void TickLate() override;

private:
    bool registered_ = false;
};

class MusicSwitcherController : public SwitcherController {
public:
    using SwitcherController::SwitcherController;
    explicit MusicSwitcherController(di::Container& c) : SwitcherController(c.Resolve<::SwitchModel>("musicSwitcherModel")) {}
};

class SoundSwitcherController : public SwitcherController {
public:
    using SwitcherController::SwitcherController;
    explicit SoundSwitcherController(di::Container& c) : SwitcherController(c.Resolve<::SwitchModel>("soundSwitcherModel")) {}
};

class VibroSwitcherController : public SwitcherController {
public:
    using SwitcherController::SwitcherController;
    explicit VibroSwitcherController(di::Container& c) : SwitcherController(c.Resolve<::SwitchModel>("vibroSwitcherModel")) {}
};
