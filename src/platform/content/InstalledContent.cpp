/*
 * Serves templates from a folder of installed JSON files and keeps each one after its first read.
 * Current returns the InstalledContent made last; each remembers the one before it, so they have
 * to be destroyed in the reverse order of their making. Load hands out plain pointers that this
 * object goes on owning, and Reload moves old templates aside instead of freeing them, so those
 * pointers stay valid.
 */
#include "platform/content/InstalledContent.h"

#include <fstream>
#include <stdexcept>

#include "platform/content/Manifest.h"
#include "platform/core/Log.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Engine.h"

namespace engine::content {

namespace {
InstalledContent* currentContent = nullptr;
}

InstalledContent::InstalledContent(const engine::ComponentRegistry& registry, std::filesystem::path root)
    : registry_(registry), root_(std::move(root)), previous_(currentContent) {
    currentContent = this;
}

InstalledContent::~InstalledContent() { currentContent = previous_; }

InstalledContent& InstalledContent::Current() {
    if (!currentContent) throw std::logic_error("no installed content reader");
    return *currentContent;
}

bool InstalledContent::HasCurrent() { return currentContent != nullptr; }

bool InstalledContent::IsSafePath(std::string_view path) {
    // The same plain names a package's manifest may list, with no length of its own to keep.
    return IsPlainPath(path, std::string_view::npos);
}

engine::GameObject* InstalledContent::Load(std::string_view path) {
    // A cached path is answered without the checks below; it passed them when it was first read.
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    if (!IsSafePath(path)) {
        engine::Log::Warning("CONTENT PATH REFUSED " + std::string(path));
        return nullptr;
    }
    std::filesystem::path file = root_ / (std::string(path) + ".json");
    // A missing file is not cached, so a later Load finds it once it is installed.
    if (!std::ifstream(file, std::ios::binary)) return nullptr;
    engine::Resources* resources = engine::Engine::HasCurrent() ? &engine::Engine::Current().resources() : nullptr;
    engine::PrefabLoader loader(registry_, resources);
    auto roots = loader.BuildText(engine::ReadBounded(file), file.string());
    if (roots.size() != 1)
        throw engine::ContentError(file.string() + ": a template needs exactly one root object, found " + std::to_string(roots.size()));
    // The pointer is taken first because emplace moves the root into templates_.
    engine::GameObject* raw = roots.front().get();
    templates_.emplace(std::string(path), std::move(roots.front()));
    return raw;
}

void InstalledContent::Reload() {
    for (auto& [path, root] : templates_) retired_.push_back(std::move(root));
    templates_.clear();
}

std::string InstalledContent::InstalledVersion() const {
    std::ifstream in(root_ / "version");
    if (!in) return std::string(kEmptyVersion);
    std::string version;
    // Takes the first line without its line end; whatever follows is ignored.
    std::getline(in, version);
    return version;
}

}  // namespace engine::content
