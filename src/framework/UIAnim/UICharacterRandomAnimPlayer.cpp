/*
 * Fires one randomly picked trigger on the character's animator each time the component is
 * enabled, or none when the animator or the list is missing.
 */
#include "framework/UIAnim/UICharacterRandomAnimPlayer.h"

#include "framework/Utils/Random.h"

void UICharacterRandomAnimPlayer::OnEnable() {
    auto* animator = charAnimator.get();
    if (!animator || winAnimTriggerList.empty()) return;
    int pick = Framework::Utils::Random::Range(0, static_cast<int>(winAnimTriggerList.size()));
    animator->SetTrigger(winAnimTriggerList[static_cast<std::size_t>(pick)]);
}
