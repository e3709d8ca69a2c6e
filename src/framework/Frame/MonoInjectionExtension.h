// How a component asks its scene's container for its dependencies, first thing when it starts.
#pragma once

#include "platform/core/Component.h"

namespace Framework {

class MonoInjectionExtension {
public:
    // Fills the component's injected fields; a component without any is left alone.
    static void Inject(engine::Component& component);
};

}  // namespace Framework
