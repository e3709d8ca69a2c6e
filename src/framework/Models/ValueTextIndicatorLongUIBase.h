// Shows a long value model's current value in k-notation, following its changes.
#pragma once

#include "framework/Models/ITextLabel.h"
#include "framework/Models/ValueModelBaseLong.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ValueTextIndicatorLongUIBase : public engine::Behaviour {
public:
    // Not owned. Init stores it and subscribes through it at once, so the pointer given to Init
    // must not be null.
    ValueModelBaseLong* valueModel = nullptr;
    engine::ObjRef<ITextLabel> valueTxt;

    static void Describe(engine::Fields<ValueTextIndicatorLongUIBase>& f) { f("valueTxt", &ValueTextIndicatorLongUIBase::valueTxt); }

    virtual void Init(ValueModelBaseLong* _valueModel);
    void UpdateDetalText();
    void OnDestroy() override;

protected:
    void ValueModel_OnValueChanged();

private:
    // Its handler captures this, so it must not outlive the component; an override of OnDestroy
    // has to call this class's version.
    engine::Subscription valueChanged_;
};
