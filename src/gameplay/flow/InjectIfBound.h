// Fills a field only when the scene's container has a binding for it. Every service the flows
// ask for is bound in the game scene and a missing one is a wiring fault; this stays only for the
// gift services while their rows join the scene.
#pragma once

#include "platform/core/ObjRef.h"
#include "platform/di/Container.h"
#include "platform/di/Injectable.h"

namespace flowinject {

template <class T>
void IfBound(di::Injector& in, T*& field) {
    if (in.container().Has<T>()) in(field);
}

template <class T>
void IfBound(di::Injector& in, engine::ObjRef<T>& field) {
    if (in.container().Has<T>()) in(field);
}

}  // namespace flowinject
