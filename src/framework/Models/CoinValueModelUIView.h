// The coin counter on screen.
#pragma once

#include "framework/Models/CoinValueModel.h"
#include "platform/di/Injectable.h"
#include "framework/Models/ValueTextIndicatorIntUIBase.h"

class CoinValueModelUIView : public ValueTextIndicatorIntUIBase, public di::IInjectable {
public:
    // Not owned; null until Start has injected it, which is why Start does that before anything
    // else.
    CoinValueModel* coinValueModel = nullptr;

    void InjectFields(di::Injector& in) override { in(coinValueModel); }
    void Start() override;

    // Passes on the base's fields only, as the model comes from the container.
    static void Describe(engine::Fields<CoinValueModelUIView>& f) { f.Inherit<ValueTextIndicatorIntUIBase>(); }
};
