// Moves from the preloader to the game scene as soon as the preloader starts.
#pragma once

#include <string>

#include "framework/Frame/StateManager.h"
#include "platform/scene/Fields.h"

class PreloaderStarter : public engine::Behaviour, public di::IInjectable {
public:
    std::string nextSceneName;
    Framework::Managers::States::StateManager* stateManager = nullptr;

    void InjectFields(di::Injector& in) override { in(stateManager); }
    void Start() override;

    static void Describe(engine::Fields<PreloaderStarter>& f) { f("nextSceneName", &PreloaderStarter::nextSceneName); }
};
