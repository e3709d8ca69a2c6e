/*
 * Injects the state manager, then asks it for the configured scene.
 */
#include "app/PreloaderStarter.h"

#include "framework/Frame/MonoInjectionExtension.h"

void PreloaderStarter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    stateManager->ChangeScene(nextSceneName);
}
