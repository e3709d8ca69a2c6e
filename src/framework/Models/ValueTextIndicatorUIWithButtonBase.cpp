#include "framework/Models/ValueTextIndicatorUIWithButtonBase.h"

void ValueTextIndicatorUIWithButtonBase::Init(ValueModelBaseInt* _valueModel) {
    ValueTextIndicatorIntUIBase::Init(_valueModel);
    if (actionBtnClicked) clicked_ = actionBtnClicked->onClick().Subscribe([this] { BtnClicked(); });
}

void ValueTextIndicatorUIWithButtonBase::Dispose() { clicked_.Reset(); }

// Also on destruction, so that a view nobody disposed is never called through its button.
void ValueTextIndicatorUIWithButtonBase::OnDestroy() {
    Dispose();
    ValueTextIndicatorIntUIBase::OnDestroy();
}
