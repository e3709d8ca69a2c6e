#include "platform/core/Component.h"

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

std::uint32_t Component::NumberOfType(const std::type_info& type) {
    // By the description's address, not its name: clang names every anonymous-namespace class
    // alike in each unit, so two such classes of one name would share a number and their offsets.
    // A type described at two addresses only gets two numbers.
    static std::unordered_map<const std::type_info*, std::uint32_t> numbers;
    return numbers.try_emplace(&type, static_cast<std::uint32_t>(numbers.size())).first->second;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->IsLive()) World::Current().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

}  // namespace engine
