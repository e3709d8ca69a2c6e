/*
 * Looks up the container of the component's own scene and lets it fill the fields the component
 * names in InjectFields.
 */
#include "framework/Frame/MonoInjectionExtension.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Framework {

void MonoInjectionExtension::Inject(engine::Component& component) {
    auto* target = dynamic_cast<di::IInjectable*>(&component);
    if (!target) return;
    di::Container* container = di::Container::Of(component.gameObject().scene());
    // Throws at once, so injected pointers are not left null unnoticed.
    if (!container) throw di::ResolveError("no container in the scene of " + component.name());
    container->InjectInto(*target);
}

}  // namespace Framework
