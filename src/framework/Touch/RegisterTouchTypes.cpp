/*
 * Enters the touch and camera components in the registry it is given, each under a text name that
 * matches its class name.
 */
#include "framework/Touch/RegisterTouchTypes.h"

#include "framework/Touch/Camera2DFollow.h"
#include "framework/Touch/Camera3DFollow.h"
#include "framework/Touch/CameraAdaptWidth.h"
#include "framework/Touch/CameraLiquidFollow.h"
#include "framework/Touch/CameraZoom.h"
#include "framework/Touch/TouchCameraScroll.h"
#include "framework/Touch/TouchDetector2D.h"
#include "framework/Touch/TouchDetector3D.h"
#include "framework/Touch/ZoomInZoomOut.h"

void RegisterTouchTypes(engine::ComponentRegistry& registry) {
    // The string and the class are paired by hand. Renaming a class does not change its string, so
    // lookups by the registered name keep their key; changing the string changes that key.
    registry.Register<TouchDetector2D>("TouchDetector2D");
    registry.Register<TouchDetector3D>("TouchDetector3D");
    registry.Register<TouchCameraScroll>("TouchCameraScroll");
    registry.Register<ZoomInZoomOut>("ZoomInZoomOut");
    registry.Register<CameraZoom>("CameraZoom");
    registry.Register<Camera2DFollow>("Camera2DFollow");
    registry.Register<Camera3DFollow>("Camera3DFollow");
    registry.Register<CameraAdaptWidth>("CameraAdaptWidth");
    registry.Register<CameraLiquidFollow>("CameraLiquidFollow");
}
