/*
 * Ties one level of a store's group nesting to the lifetime of an object.
 */
#include "platform/prefs/PrefsGroup.h"

#include "platform/prefs/PrefsStore.h"

namespace engine {

PrefsGroup::PrefsGroup() : PrefsGroup(PrefsStore::Current()) {}

PrefsGroup::PrefsGroup(PrefsStore& store) : store_(&store) { store_->BeginGroup(); }

PrefsGroup::~PrefsGroup() {
    if (open_) store_->AbandonGroup();
}

void PrefsGroup::Commit() {
    if (!open_) throw PrefsError("a group of preferences was committed twice");
    // Cleared first: if CommitGroup throws, the destructor must not lower the depth again.
    open_ = false;
    store_->CommitGroup();
}

}  // namespace engine
