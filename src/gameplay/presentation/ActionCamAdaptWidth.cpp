/*
 * Sets the camera's width to the start value at once, then tweens it to the end value.
 */
#include "gameplay/presentation/ActionCamAdaptWidth.h"

void ActionCamAdaptWidth::PlayAction() {
    auto* adapter = cameraAdaptWidth.get();
    if (!adapter) return;
    adapter->sceneWidth = startAdaptWidth;
    engine::ObjRef<CameraAdaptWidth> ref = adapter;
    engine::Tweens::To([ref] { return ref ? ref->sceneWidth : 0.0f; },
                       [ref](float w) {
                           // Looked up again on each update, since the tween can outlast the
                           // adapter.
                           if (auto* a = ref.get()) a->sceneWidth = w;
                       },
                       endAdaptWidth, changeTme)
        .SetTarget(adapter)
        .SetEase(changeType);
}
