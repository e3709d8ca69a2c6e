/*
 * Supplies the preloader's container with the scene's loading view, a scene loader bound through
 * its interface, and the StateManager that PreloaderStarter injects to change scenes.
 */
#include "app/PreloaderContext.h"

#include "framework/Frame/ControllerAsyncLoader.h"
#include "framework/Frame/StateManager.h"

using Framework::Controllers::Loader::ControllerAsyncLoader;
using Framework::Controllers::Loader::ISceneLoader;
using Framework::Managers::States::StateManager;

void PreloaderContext::BindView() { Container().BindInstance<Framework::Views::LoaderView>(loaderView.get()); }

void PreloaderContext::BindControllers() {
    Container().BindNewComponent<ISceneLoader, ControllerAsyncLoader>();
    Container().BindNewComponent<StateManager>();
}
