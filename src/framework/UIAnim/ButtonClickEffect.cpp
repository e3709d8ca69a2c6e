#include "framework/UIAnim/ButtonClickEffect.h"

#include "framework/Frame/MonoInjectionExtension.h"

void ButtonClickEffect::InjectFields(di::Injector& in) {
    in(audioSystem);
    in(vibrationSystem);
}

void ButtonClickEffect::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    button = GetComponent<engine::Button>();
    if (auto* b = button.get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
}

void ButtonClickEffect::OnDestroy() { click_.Reset(); }

void ButtonClickEffect::OnClick() {
    // The press sound plays through an ad's audio pause like every interface sound.
    if (audioSystem) audioSystem->PlaySound(soundClip, 1.0f, false, true);
    if (vibrationSystem) vibrationSystem->LightVibrate();
}

void ButtonClickEffect::ScaleTo(engine::Vector3 scale, float duration) {
    // A quick second touch would otherwise leave two scale tweens fighting.
    scale_.Kill();
    scale_ = engine::Tweens::Scale(transform(), scale, duration);
}

void ButtonClickEffect::OnPointerEnter(engine::PointerEventData&) { ScaleTo(downScale, downScaleTime); }
void ButtonClickEffect::OnPointerExit(engine::PointerEventData&) { ScaleTo(upScale, upScaleTime); }
