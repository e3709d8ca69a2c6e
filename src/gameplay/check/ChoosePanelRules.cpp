#include "gameplay/check/ChoosePanelRules.h"

#include <string>

#include "gameplay/choose/ChoosePanelView.h"
#include "gameplay/steps/ActionShowChoosePanel.h"

namespace {

// An option beyond the last cell is never shown, so it can never be picked.
void OptionsFitTheCells(levelcheck::RuleContext& context) {
    const ChoosePanelView* view = nullptr;
    for (auto* root : context.gameScene()) {
        auto views = root->GetComponentsInChildren<ChoosePanelView>(true);
        if (!views.empty()) {
            view = views.front();
            break;
        }
    }
    // Without the game scene the limit is unknown.
    if (!view) return;
    int cells = view->CellCount();
    for (auto* action : context.ComponentsOf<ActionShowChoosePanel>()) {
        int options = static_cast<int>(action->chooseDatas.size());
        if (options > cells)
            context.Report(action, "chooseDatas",
                           std::to_string(options) + " options, but the game scene's choice panel has " +
                               std::to_string(cells) + (cells == 1 ? " cell" : " cells"));
    }
}

}  // namespace

void AddChoosePanelRules(levelcheck::LevelChecker& checker) { checker.AddRule("options fit the panel's cells", OptionsFitTheCells); }
