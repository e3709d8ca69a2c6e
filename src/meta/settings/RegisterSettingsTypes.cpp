/*
 * Registers the settings window, its panel and its switches for scene files.
 */
#include "meta/settings/RegisterSettingsTypes.h"

#include "meta/settings/BaseGoSwitcherView.h"
#include "meta/settings/ButtonSwitcherView.h"
#include "meta/settings/SettingPanelView.h"
#include "meta/settings/SettingsWindow.h"

void RegisterSettingsTypes(engine::ComponentRegistry& registry) {
    // The base switcher is registered too, so a scene can use one without a button.
    registry.Register<Framework::Views::BaseGoSwitcherView>("BaseGoSwitcherView");
    registry.Register<ButtonSwitcherView>("ButtonSwitcherView");
    registry.Register<SettingPanelView>("SettingPanelView");
    registry.Register<SettingsWindow>("SettingsWindow");
}
