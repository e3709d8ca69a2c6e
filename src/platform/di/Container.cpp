/*
 * Makes bound objects on demand and keeps them for later requests. The list of resolved objects
 * then drives the frame and application callbacks in order, and disposal in reverse, so dependents
 * go before what they were built on. Objects can be destroyed from outside, so each is checked for
 * life before it is called.
 */
#include "platform/di/Container.h"

namespace di {

void* ResolveErased(Container& container, std::type_index type, std::string_view name, const std::string& typeName) {
    return container.ResolveRaw(type, name, typeName);
}

Container::~Container() { Dispose(); }

// Null for a null scene or one without a container attached under its type.
Container* Container::Of(const engine::Scene* scene) { return scene ? scene->Find<Container>() : nullptr; }

void* Container::ResolveRaw(std::type_index type, std::string_view name, const std::string& typeName) {
    if (disposed_) throw ResolveError("container of a scene that went away asked for " + typeName);
    auto it = bindings_.find({type, std::string(name)});
    std::string label = typeName + (name.empty() ? "" : " \"" + std::string(name) + "\"");
    if (it == bindings_.end()) throw ResolveError("nothing is bound for " + label);
    Binding& b = it->second;
    if (b.instance) {
        // A destroyed object is reported, not made anew: its binding stays spent.
        if (b.cell && !*b.cell) throw ResolveError("the object bound for " + label + " was destroyed");
        return b.instance;
    }
    if (b.resolving) throw ResolveError("circular dependency while resolving " + label);
    // If A needs B and B needs A, the second request for A finds this set and throws instead of
    // recursing forever.
    b.resolving = true;
    try {
        b.instance = b.make(*this);
    } catch (...) {
        // Without this, a retry after a failed make would be reported as a circular dependency.
        b.resolving = false;
        throw;
    }
    b.resolving = false;
    if (!b.cell && !resolved_.empty()) b.cell = resolved_.back().cell;
    return b.instance;
}

BindingKind Container::KindOf(const std::type_info& type, std::string_view name) const {
    auto it = bindings_.find({std::type_index(type), std::string(name)});
    if (it == bindings_.end()) throw ResolveError("nothing is bound for " + engine::TypeName(type));
    return it->second.kind;
}

void Container::CreateComponents() {
    for (const Key& key : order_) {
        Binding& b = bindings_.at(key);
        // Those already made as another's dependency are skipped.
        if (b.kind == BindingKind::NewComponent && !b.instance) ResolveRaw(key.first, key.second, b.typeName);
    }
}

void Container::Dispose() {
    if (disposed_) return;
    // Set first, so a repeated call returns at once and a Dispose callback that resolves something
    // gets an error.
    disposed_ = true;
    for (auto it = resolved_.rbegin(); it != resolved_.rend(); ++it)
        if (it->disposable && it->Alive()) it->disposable->Dispose();
    resolved_.clear();
    owned_.clear();
}

void Container::SendFrame() {
    // By index with the size read each time, since a callback may resolve more objects and grow
    // the list; they are reached in the same pass.
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        if (resolved_[i].frame && resolved_[i].Alive()) resolved_[i].frame->OnFrame();
}
void Container::SendFixedFrame() {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        if (resolved_[i].fixed && resolved_[i].Alive()) resolved_[i].fixed->OnFixedFrame();
}
void Container::SendLateFrame() {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        if (resolved_[i].late && resolved_[i].Alive()) resolved_[i].late->OnLateFrame();
}
void Container::SendFocus(bool focused) {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        if (resolved_[i].app && resolved_[i].Alive()) resolved_[i].app->OnApplicationFocus(focused);
}
void Container::SendPause(bool paused) {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        if (resolved_[i].app && resolved_[i].Alive()) resolved_[i].app->OnApplicationPause(paused);
}
void Container::SendQuit() {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        if (resolved_[i].app && resolved_[i].Alive()) resolved_[i].app->OnApplicationQuit();
}

}  // namespace di
