// Composition root of the preloader scene: the loading view, a scene loader and the state manager.
#pragma once

#include "framework/Frame/BaseMainContext.h"
#include "framework/Frame/LoaderView.h"
#include "platform/core/ObjRef.h"

class PreloaderContext : public Framework::BaseMainContext {
public:
    engine::ObjRef<Framework::Views::LoaderView> loaderView;

    void BindView() override;
    void BindControllers() override;

    static void Describe(engine::Fields<PreloaderContext>& f) { f("loaderView", &PreloaderContext::loaderView); }
};
