/*
 * Keeps a label in step with a long model. Init subscribes and draws the starting value, each
 * change event draws again through ToKNotation, and OnDestroy ends the subscription.
 */
#include "framework/Models/ValueTextIndicatorLongUIBase.h"

#include "framework/Models/KNotation.h"

void ValueTextIndicatorLongUIBase::Init(ValueModelBaseLong* _valueModel) {
    valueModel = _valueModel;
    valueChanged_ = valueModel->OnValueChanged.Subscribe([this] { ValueModel_OnValueChanged(); });
    UpdateDetalText();
}

void ValueTextIndicatorLongUIBase::ValueModel_OnValueChanged() { UpdateDetalText(); }

void ValueTextIndicatorLongUIBase::UpdateDetalText() {
    if (valueTxt && valueModel) valueTxt->SetText(ToKNotation(valueModel->currentValue));
}

void ValueTextIndicatorLongUIBase::OnDestroy() { valueChanged_.Reset(); }
