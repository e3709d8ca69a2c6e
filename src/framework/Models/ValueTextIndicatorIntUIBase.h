// Shows an int value model's current value as decimal text, following its changes.
#pragma once

#include "framework/Models/ITextLabel.h"
#include "framework/Models/ValueModelBaseInt.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ValueTextIndicatorIntUIBase : public engine::Behaviour {
public:
    // The model is a shared plain object that outlives the scene's components; the token below
    // keeps a model that goes first from calling into a destroyed indicator, and the reverse.
    ValueModelBaseInt* valueModel = nullptr;
    engine::ObjRef<ITextLabel> valueTxt;

    static void Describe(engine::Fields<ValueTextIndicatorIntUIBase>& f) { f("valueTxt", &ValueTextIndicatorIntUIBase::valueTxt); }

    virtual void Init(ValueModelBaseInt* _valueModel);
    void UpdateDetalText();
    void OnDestroy() override;

protected:
    void ValueModel_OnValueChanged();

private:
    engine::Subscription valueChanged_;
};
