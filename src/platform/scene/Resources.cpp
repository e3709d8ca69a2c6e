/*
 * Finds content by relative path and keeps the templates built from it. Text comes from the
 * providers first and then from the root folders; Load has a PrefabLoader turn it into one
 * detached object, which stays in the map for later calls. The list of paths being read is shared
 * by nested loads and BeginReading, and stops cycles and overlong chains. Instances form a stack
 * through a file-wide pointer, the newest being current.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "platform/scene/ContentLimits.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Records.h"

namespace engine {

std::string ReadBounded(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // One byte past the bound is enough for the reader to refuse the file by its size.
    std::string text;
    char chunk[64 * 1024];
    // Reading by chunks can overshoot the bound by up to one chunk, hence the cut below. A file
    // that cannot be opened gives an empty text.
    while (in && text.size() <= limits::kMaxFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > limits::kMaxFileBytes + 1) text.resize(limits::kMaxFileBytes + 1);
    return text;
}

namespace {
Resources* current = nullptr;

bool SafeRelative(std::string_view path) {
    // Resource paths come from content files: keep them inside the resource roots.
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Whole parts are compared: "a..b" passes, while "Levels/../Menu" is refused even though it
    // stays inside.
    for (auto& part : p)
        if (part == "..") return false;
    return !path.empty();
}
}  // namespace

Resources::Resources(const ComponentRegistry& registry, std::vector<std::filesystem::path> roots)
    : registry_(registry), roots_(std::move(roots)), records_(std::make_unique<Records>(*this)), previous_(current) {
    current = this;
}

// Restores the instance that was current before, so nested instances must be destroyed in the
// reverse order of their construction.
Resources::~Resources() { current = previous_; }

Resources& Resources::Current() {
    if (!current) throw std::logic_error("no resources are loaded");
    return *current;
}

std::optional<std::filesystem::path> Resources::FilePath(std::string_view pathWithExtension) const {
    if (!SafeRelative(pathWithExtension)) return std::nullopt;
    for (auto& root : roots_) {
        auto file = root / std::filesystem::path(pathWithExtension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    if (pathWithExtension.ends_with(".json")) return std::nullopt;
    for (auto& root : mediaRoots_) {
        auto file = root / std::filesystem::path(pathWithExtension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) const {
    if (!SafeRelative(path)) return std::nullopt;
    for (auto& provider : providers_)
        if (auto text = provider(path)) return text;
    if (auto file = FilePath(std::string(path) + std::string(extension))) return ReadBounded(*file);
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    std::set<std::string> found;
    if (!SafeRelative(folder)) return {};
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    for (auto& root : roots_) {
        std::error_code ec;
        // A root without this folder yields no entries, as the error goes to ec instead of being
        // thrown.
        for (auto& entry : std::filesystem::directory_iterator(root / prefix, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string name = entry.path().filename().string();
            // Sprite settings sit beside their images and are no resources of their own.
            if (!name.ends_with(".json") || name.ends_with(".sprite.json")) continue;
            // The set sorts the paths and merges a name present in several roots. "Level1.json"
            // loses its last 5 characters and becomes "Level1".
            found.insert(prefix + "/" + name.substr(0, name.size() - 5));
        }
    }
    return {found.begin(), found.end()};
}

bool Resources::Exists(std::string_view path) const {
    if (templates_.find(path) != templates_.end()) return true;
    // Only looks for the text, without parsing it: Load may still throw for a path that exists.
    return ReadText(path).has_value();
}

GameObject* Resources::Load(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    // A template that needs itself, directly or through others, would be read forever.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        // With A and B being read and A asked for again, the message ends in "A -> B -> A".
        std::string chain;
        for (auto& p : loading_) chain += p + " -> ";
        throw FieldError("refers to itself through " + chain + std::string(path));
    }
    if (loading_.size() >= static_cast<std::size_t>(limits::kMaxAssetDepth))
        throw FieldError("templates read through more than " + std::to_string(limits::kMaxAssetDepth) + " others");
    auto text = ReadText(path);
    if (!text) return nullptr;
    loading_.emplace_back(path);
    // Takes the path off on every exit, a throw included; otherwise a template that failed once
    // would be reported as a cycle at the next try.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{loading_};
    PrefabLoader loader(registry_, this);
    auto roots = loader.BuildText(*text, std::string(path) + ".json");
    if (roots.size() != 1)
        throw ContentError(std::string(path) + ".json: a template needs exactly one root object, found " +
                           std::to_string(roots.size()));
    GameObject* raw = roots.front().get();
    // Stored only once built and checked, so after a failure the next call reads the text again.
    templates_.emplace(std::string(path), std::move(roots.front()));
    return raw;
}

std::optional<std::string> Resources::ResourcePathOf(const std::filesystem::path& file) const {
    std::error_code ec;
    auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec || full.extension() != ".json") return std::nullopt;
    for (auto& root : roots_) {
        auto base = std::filesystem::weakly_canonical(root, ec);
        if (ec) continue;
        auto relative = full.lexically_relative(base);
        // A file /a/saves/x.json against the root /a/content gives "../saves/x.json" and is passed
        // over.
        if (relative.empty() || *relative.begin() == "..") continue;
        return relative.replace_extension().generic_string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::PathOf(const Object* object) const {
    // Matches by address, so a child of a template or a copy placed in a scene is not found.
    for (auto& [path, root] : templates_)
        if (root.get() == object) return path;
    return std::nullopt;
}

void Resources::Unload(std::string_view path) {
    // Destroys the template, so pointers that Load gave out for it dangle afterwards.
    if (auto it = templates_.find(path); it != templates_.end()) templates_.erase(it);
}

}  // namespace engine
