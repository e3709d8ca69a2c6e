/*
 * Handles the enter events of both button kinds through two shared helpers. An entry first passes
 * the used check and the tag filter, then Operate looks up the interactive component on the linked
 * object and calls it. Its result decides whether the button counts as used.
 */
#include <algorithm>

#include "gameplay/triggers/IInteractiveObject.h"
#include "gameplay/triggers/InteractiveButton2D.h"
#include "gameplay/triggers/InteractiveButton3D.h"
#include "platform/core/Log.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Colliders3D.h"

namespace {

bool TagAccepted(const std::vector<std::string>& tags, const engine::Component& other) {
    return tags.empty() || std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return other.CompareTag(t); });
}

// A button linked to an object that cannot be operated is a content fault: logged, not a crash.
bool Operate(const engine::Component& button, engine::GameObject* linked) {
    // A missing object and an object without the component both end as null here and share one log
    // message.
    IInteractiveObject* object = linked ? linked->GetComponent<IInteractiveObject>() : nullptr;
    if (!object) {
        engine::Log::Error("Button " + button.name() + " is linked to nothing that can be operated");
        return false;
    }
    object->Interact();
    return true;
}

}  // namespace

void InteractiveButton2D::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isUsed) return;
    if (!TagAccepted(collisionTags, other)) return;
    // A failed operation leaves the button unused, so a later entry tries again and logs again.
    if (Operate(*this, ineractableObject.get())) isUsed = true;
}

void InteractiveButton3D::OnTriggerEnter(engine::Collider& other) {
    // An unlinked 3D button stays silent, while an unlinked 2D one reaches Operate and logs the
    // error.
    if (!ineractableObject) return;
    if (isUsed && !multiplyButton) return;
    if (!TagAccepted(collisionTags, other)) return;
    if (Operate(*this, ineractableObject.get())) isUsed = true;
}
