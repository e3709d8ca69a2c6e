// Moves a group of renderers in the drawing order.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/render/SortingGroup.h"

// Writes the configured order into the sorting group once, when the action plays. Pause, resume
// and stop do nothing, so the old order is not restored when the action ends; putting it back
// takes another action. Without a group, playing has no effect.
class ActionChangeSortingGroupOrder : public ActionBase {
public:
    engine::ObjRef<engine::SortingGroup> targetSortingGroup;
    int sortingOrder = 0;

    static void Describe(engine::Fields<ActionChangeSortingGroupOrder>& f) {
        f.Inherit<ActionBase>();
        f("targetSortingGroup", &ActionChangeSortingGroupOrder::targetSortingGroup);
        f("sortingOrder", &ActionChangeSortingGroupOrder::sortingOrder);
    }

protected:
    void PlayAction() override {
        if (auto* group = targetSortingGroup.get()) group->sortingOrder = sortingOrder;
    }
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};
