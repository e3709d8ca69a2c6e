/*
 * Turns a normalized value, or an amount out of a total, into what the widgets show. Each view
 * hands the value to its base first and then updates its widget if one is wired. The progress bars
 * work out a fraction and pass it on to such views.
 */
#include "framework/UIAnim/ValueViews.h"

#include "framework/Common/NumberText.h"

namespace Framework::Views {

void FillingImageView::SetNormalizedValue(float value) {
    BaseFloatValueView::SetNormalizedValue(value);
    if (auto* image = _image.get()) image->fillAmount = value;
}

// On a slider from 10 to 20, a value of 0.5 sets 10 + 10 * 0.5 = 15.
void SliderView::SetNormalizedValue(float value) {
    BaseFloatValueView::SetNormalizedValue(value);
    // Measured from the minimum: a range that does not start at 0 still fills from empty to full.
    if (auto* slider = _slider.get()) slider->SetValue(slider->minValue + (slider->maxValue - slider->minValue) * value);
}

}  // namespace Framework::Views

void PercentFillingValueView::SetNormalizedValue(float value) {
    BaseFloatValueView::SetNormalizedValue(value);
    if (auto* text = textField.get()) text->text = Framework::Common::FormatFixed(static_cast<double>(value) * 100.0, 0, 15) + "%";
}

// 3 of 10 gives 0.3; the quotient is not clamped, so 12 of 10 gives 1.2.
float FillFraction(float minValue, float maxValue) { return maxValue == 0 ? 0.0f : minValue / maxValue; }

void ProgressBarWithText::FillValue(float minValue, float maxValue) {
    if (auto* text = percentFillingValue.get())
        text->text = Framework::Common::FormatFloat(minValue) + " / " + Framework::Common::FormatFloat(maxValue);
    if (auto* image = fillingImageView.get()) image->SetNormalizedValue(FillFraction(minValue, maxValue));
}

void ProgressBarWithTextFillingValue::FillValue(float minValue, float maxValue) {
    // Worked out once, so the percentage and the image show the same fraction.
    float fraction = FillFraction(minValue, maxValue);
    if (auto* percent = percentFillingValue.get()) percent->SetNormalizedValue(fraction);
    if (auto* image = fillingImageView.get()) image->SetNormalizedValue(fraction);
}
