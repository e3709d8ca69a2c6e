// Registration of the rendering component types with the scene-file registry.
#pragma once

namespace engine {

class ComponentRegistry;

// SpriteRenderer, SpriteMeshInstance, SortingGroup, Camera.
void RegisterRenderTypes(ComponentRegistry& registry);

}  // namespace engine
