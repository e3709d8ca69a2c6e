/*
 * Enters the choice panel's component classes in the registry passed in, each under a string that
 * repeats its class name.
 */
#include "gameplay/choose/RegisterChooseTypes.h"

#include "gameplay/choose/ChoosPanelCell.h"
#include "gameplay/choose/ChoosePanelCellTutHandShower.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/choose/ChoosePanelView.h"

void RegisterChooseTypes(engine::ComponentRegistry& registry) {
    registry.Register<ChoosePanelController>("ChoosePanelController");
    registry.Register<ChoosePanelView>("ChoosePanelView");
    registry.Register<ChoosPanelCell>("ChoosPanelCell");
    registry.Register<ChoosePanelCellTutHandShower>("ChoosePanelCellTutHandShower");
}
