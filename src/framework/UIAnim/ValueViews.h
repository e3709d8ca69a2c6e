// Views of a 0..1 value: a filled image, a slider, a percentage text, and progress bars that
// show an amount out of a total.
#pragma once

#include "framework/Frame/BaseFloatValueView.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Framework::Views {

class FillingImageView : public BaseFloatValueView {
public:
    engine::ObjRef<engine::Image> _image;

    static void Describe(engine::Fields<FillingImageView>& f) { f("_image", &FillingImageView::_image); }
    void SetNormalizedValue(float value) override;
};

class SliderView : public BaseFloatValueView {
public:
    engine::ObjRef<engine::Slider> _slider;

    static void Describe(engine::Fields<SliderView>& f) { f("_slider", &SliderView::_slider); }
    // 0 is the slider's minimum and 1 its maximum, whatever its range.
    void SetNormalizedValue(float value) override;
};

}  // namespace Framework::Views

class PercentFillingValueView : public Framework::Views::BaseFloatValueView {
public:
    engine::ObjRef<engine::Text> textField;

    static void Describe(engine::Fields<PercentFillingValueView>& f) { f("textField", &PercentFillingValueView::textField); }
    // A whole percent: 0.256 shows "26%".
    void SetNormalizedValue(float value) override;
};

// `minValue` is the amount reached, out of `maxValue`; a total of 0 shows as empty.
float FillFraction(float minValue, float maxValue);

class ProgressBarWithText : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> percentFillingValue;
    engine::ObjRef<Framework::Views::FillingImageView> fillingImageView;

    static void Describe(engine::Fields<ProgressBarWithText>& f) {
        f("percentFillingValue", &ProgressBarWithText::percentFillingValue);
        f("fillingImageView", &ProgressBarWithText::fillingImageView);
    }
    // The text reads "3 / 10".
    virtual void FillValue(float minValue, float maxValue);
};

class ProgressBarWithTextFillingValue : public engine::Behaviour {
public:
    engine::ObjRef<PercentFillingValueView> percentFillingValue;
    engine::ObjRef<Framework::Views::FillingImageView> fillingImageView;

    static void Describe(engine::Fields<ProgressBarWithTextFillingValue>& f) {
        f("percentFillingValue", &ProgressBarWithTextFillingValue::percentFillingValue);
        f("fillingImageView", &ProgressBarWithTextFillingValue::fillingImageView);
    }
    virtual void FillValue(float minValue, float maxValue);
};
