/*
 * Ties four component classes to the string names a registry knows them by; the strings are
 * separate from the class names, so renaming a class need not change them.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMeshInstance.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderTypes(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SpriteMeshInstance>("SpriteMeshInstance");
    registry.Register<SortingGroup>("SortingGroup");
    registry.Register<Camera>("Camera");
}

}  // namespace engine
