// Registration of the UI component types with the scene-file registry.
#pragma once

namespace engine {

class ComponentRegistry;

// RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, Button, Slider.
void RegisterUiTypes(ComponentRegistry& registry);

}  // namespace engine
