/*
 * Registers the connection watcher, the window it drives and the error window. The watcher holds a
 * reference to its window, so a scene with both needs both types.
 */
#include "services/connectivity/RegisterConnectivityTypes.h"

#include "services/connectivity/ErrorWindow.h"
#include "services/connectivity/RequireInternetWindow.h"
#include "services/connectivity/RequireInternetWindowController.h"

void RegisterConnectivityTypes(engine::ComponentRegistry& registry) {
    registry.Register<RequireInternetWindowController>("RequireInternetWindowController");
    registry.Register<RequireInternetWindow>("RequireInternetWindow");
    registry.Register<ErrorWindow>("ErrorWindow");
}
