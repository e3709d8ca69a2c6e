// An int value indicator with a button whose action the concrete view decides.
#pragma once

#include "framework/Models/IClickable.h"
#include "framework/Models/ValueTextIndicatorIntUIBase.h"

class ValueTextIndicatorUIWithButtonBase : public ValueTextIndicatorIntUIBase {
public:
    IClickable* actionBtnClicked = nullptr;

    void Init(ValueModelBaseInt* _valueModel) override;
    virtual void BtnClicked() = 0;
    virtual void Dispose();
    void OnDestroy() override;

private:
    engine::Subscription clicked_;
};
