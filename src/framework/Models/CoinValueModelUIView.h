// The coin counter on screen.
#pragma once

#include "framework/Models/CoinValueModel.h"
#include "framework/Models/ValueTextIndicatorIntUIBase.h"

class CoinValueModelUIView : public ValueTextIndicatorIntUIBase {
public:
    CoinValueModel* coinValueModel = nullptr;

    // Until the scene's container can inject it, whoever builds the scene hands the model over.
    void SetCoinValueModel(CoinValueModel* model) { coinValueModel = model; }
    void Start() override;
};
