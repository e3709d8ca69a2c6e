/*
 * Keeps a label equal to an int model's value. Init subscribes to the model's change event and
 * draws once for the starting value; OnDestroy resets the subscription, whose handler captures
 * this.
 */
#include "framework/Models/ValueTextIndicatorIntUIBase.h"

#include <string>

void ValueTextIndicatorIntUIBase::Init(ValueModelBaseInt* _valueModel) {
    valueModel = _valueModel;
    valueChanged_ = valueModel->OnValueChanged.Subscribe([this] { ValueModel_OnValueChanged(); });
    UpdateDetalText();
}

void ValueTextIndicatorIntUIBase::ValueModel_OnValueChanged() { UpdateDetalText(); }

void ValueTextIndicatorIntUIBase::UpdateDetalText() {
    if (valueTxt && valueModel) valueTxt->SetText(std::to_string(valueModel->currentValue));
}

void ValueTextIndicatorIntUIBase::OnDestroy() { valueChanged_.Reset(); }
