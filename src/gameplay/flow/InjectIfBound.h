// Fills a field only when the scene's container has a binding for it: the flows also run in
// scenes that hold only part of the game (tests, tools), and leave out what is missing.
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
