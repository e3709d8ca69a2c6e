// The preloader's loading screen: shown while a scene loads, passing progress to its indicators.
#pragma once

#include <vector>

#include "framework/Frame/BaseFloatValueView.h"
#include "framework/Frame/StateInterfaces.h"
#include "platform/core/ObjRef.h"

namespace Framework::Views {

// Load and Unload just switch its own game object on and off, so StateManager::LoadState can show
// it like any other state.
class LoaderView : public engine::Behaviour,
                   public Framework::Interfaces::IState,
                   public Framework::Interfaces::ILoadingProgressListener {
public:
    // Empty references are allowed; SetLoadingProgress skips them.
    std::vector<engine::ObjRef<BaseFloatValueView>> loadingIndicators;

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }
    // Hands the value on unchanged and unclamped, so the caller must already have scaled it.
    void SetLoadingProgress(float _progress) override {
        for (auto& indicator : loadingIndicators)
            if (indicator) indicator->SetNormalizedValue(_progress);
    }

    // Exposes the indicator list as a named field; renaming the text breaks data that uses it.
    static void Describe(engine::Fields<LoaderView>& f) { f("loadingIndicators", &LoaderView::loadingIndicators); }
};

}  // namespace Framework::Views
