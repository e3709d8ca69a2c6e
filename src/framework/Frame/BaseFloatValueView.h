// A view of a 0..1 value; the image-fill and slider kinds draw it.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

namespace Framework::Views {

class BaseFloatValueView : public engine::Behaviour {
public:
    virtual void SetNormalizedValue(float value) { normalizedValue = value; }
    float NormalizedValue() const { return normalizedValue; }
    static void Describe(engine::Fields<BaseFloatValueView>&) {}

protected:
    float normalizedValue = 0;
};

}  // namespace Framework::Views
