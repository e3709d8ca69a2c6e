// One designer-wired entry of a listener list: an action and the command to send it.
#pragma once

#include <vector>

#include "gameplay/actions/ActionType.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"

class ActionBase;

struct ActionListiner {
    engine::ObjRef<ActionBase> listiner;  // may be empty, or destroyed since it was wired
    ActionType actionType = ActionType::PLAY;

    // Delivers the command; the target sends its own lists before this returns (depth first).
    void SendEvent() const;
    // An entry without a live target, skipped when a list is sent.
    bool Empty() const { return listiner.get() == nullptr; }

    // Out of line, where the action type is complete.
    static void Describe(engine::Fields<ActionListiner>& f);
};

// Walks a list first to last, skipping empty entries. Triggers and actions share it.
void SendListiners(const std::vector<ActionListiner>& list);
