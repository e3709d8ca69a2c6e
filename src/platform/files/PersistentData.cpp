/*
 * Keeps the current folder in one process-wide pointer that nested scopes set and restore like a
 * stack.
 */
#include "platform/files/PersistentData.h"

#include <stdexcept>

namespace engine {
namespace {
const std::filesystem::path* currentDataFolder = nullptr;
}  // namespace

const std::filesystem::path& PersistentData::Path() {
    if (!currentDataFolder) throw std::logic_error("no persistent data folder is set for this run");
    return *currentDataFolder;
}

bool PersistentData::HasPath() { return currentDataFolder != nullptr; }

PersistentData::Scope::Scope(std::filesystem::path folder) : folder_(std::move(folder)), previous_(currentDataFolder) {
    // Points into this scope's own member, so a reference from Path() must not outlive the scope.
    currentDataFolder = &folder_;
}

PersistentData::Scope::~Scope() { currentDataFolder = previous_; }

}  // namespace engine
