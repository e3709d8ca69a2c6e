// Small helpers the flow screens share: switching optional objects and forwarding button presses.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Button.h"

namespace flowview {

inline void SetActive(const engine::ObjRef<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

inline engine::Subscription Forward(const engine::ObjRef<engine::Button>& button, engine::Event<>& action) {
    if (auto* b = button.get()) return b->onClick.Subscribe([&action] { action.Invoke(); });
    return {};
}

}  // namespace flowview
