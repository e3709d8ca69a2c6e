#include "gameplay/actions/ActionShow.h"

#include "platform/core/Log.h"

void ActionShow::PlayAction() {
    // Content must give this action a target; a level that does not is reported, not crashed.
    if (auto* target = targetGameObject.get()) target->SetActive(true);
    else engine::Log::Error("ActionShow " + name() + " has no target");
}
