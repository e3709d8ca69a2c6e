// Starts the consequence of one option: armed by each opening of its panel, it hears exactly one
// pick and fires when that pick is its option (counted from 1).
#pragma once

#include "gameplay/triggers/BaseTrigger.h"
#include "platform/core/Event.h"

class ActionShowChoosePanel;
class ChoosePanelController;

class ChooseTrigger : public BaseTrigger {
public:
    engine::ObjRef<ActionShowChoosePanel> actionShowChoosePanel;
    int targetNumberOfChoose = 1;

    bool Armed() const { return clickHandler_ != nullptr; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ChooseTrigger>& f);

private:
    void OnPanelOpen();
    void OnCellClicked(int index);
    void Disarm();

    engine::Event<int>::HandlerId openHandler_ = nullptr;
    engine::ObjRef<ActionShowChoosePanel> openSource_;
    engine::Event<int>::HandlerId clickHandler_ = nullptr;
    engine::ObjRef<ChoosePanelController> armedOn_;
};
