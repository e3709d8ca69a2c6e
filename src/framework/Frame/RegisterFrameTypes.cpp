/*
 * Pairs each scene component of the frame with the name it is registered under. The registry can
 * then go from that text to the type.
 */
#include "framework/Frame/RegisterFrameTypes.h"

#include "framework/Frame/ControllerAsyncLoader.h"
#include "framework/Frame/EventDispatcher.h"
#include "framework/Frame/LoaderView.h"
#include "framework/Frame/StateManager.h"
#include "framework/Frame/UpdateManager.h"

namespace Framework {

void RegisterFrameTypes(engine::ComponentRegistry& registry) {
    registry.Register<Views::LoaderView>("LoaderView");
    registry.Register<Views::BaseFloatValueView>("BaseFloatValueView");
    registry.Register<Managers::UpdateManager>("UpdateManager");
    registry.Register<Managers::States::StateManager>("StateManager");
    registry.Register<Managers::Event::EventDispatcher>("EventDispatcher");
    // The other two loaders are not components, so they have no entry here.
    registry.Register<Controllers::Loader::ControllerAsyncLoader>("ControllerAsyncLoader");
}

}  // namespace Framework
