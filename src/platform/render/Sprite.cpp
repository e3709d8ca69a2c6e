/*
 * Makes sprites from code or from a PNG with an optional JSON settings file, and shares live ones
 * through a cache. Load tries the cache first, then reads the image size and settings and hands
 * them to Create. The codec at the end saves a sprite as its path and gets it back through Load,
 * so a sprite's path has to be one that Load can resolve.
 */
#include "platform/render/Sprite.h"

#include <array>
#include <fstream>
#include <map>

#include "platform/scene/Resources.h"

namespace engine {

namespace {
// Weak pointers, so the cache keeps no sprite alive. It holds two kinds of key: the '@' paths made
// by Create and the file paths used by Load.
std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> cache;
    return cache;
}

float Number(const json& j, const char* what) {
    if (!j.is_number()) throw FieldError(std::string(what) + " must be a number");
    return j.get<float>();
}
}  // namespace

void ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: signature 0..7, chunk length 8..11, IHDR
    // 12..15, width 16..19, height 20..23.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool ok = in.gcount() == static_cast<std::streamsize>(head.size()) &&
              std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) &&
              head[12] == 'I' && head[13] == 'H' && head[14] == 'D' && head[15] == 'R';
    if (!ok) throw FieldError(file.string() + " is not a PNG image");
    // PNG stores numbers high byte first: 00 00 04 38 is 4 * 256 + 56 = 1080. The bytes are
    // widened to unsigned before shifting, so a set top bit cannot overflow a signed int.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
               std::uint32_t(head[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) throw FieldError(file.string() + " has an impossible image size");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int widthPx, int heightPx, Settings settings) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->textureWidth_ = widthPx;
    s->textureHeight_ = heightPx;
    // A rect without area stands for the whole texture.
    if (settings.rect.width <= 0 || settings.rect.height <= 0)
        settings.rect = {0, 0, static_cast<float>(widthPx), static_cast<float>(heightPx)};
    if (settings.pixelsPerUnit <= 0) settings.pixelsPerUnit = 100;
    s->settings_ = settings;
    // Copies of objects (Instantiate) go through the scene-file form, so even a sprite made in
    // code gets a path that finds it again while it lives.
    static unsigned serial = 0;
    // Each created sprite gets a new key, so expired entries would pile up; one creation in 256
    // sweeps them out.
    if (serial % 256 == 255) std::erase_if(Cache(), [](const auto& entry) { return entry.second.expired(); });
    s->path_ = "@" + s->name_ + "#" + std::to_string(++serial);
    Cache()[s->path_] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    if (path.starts_with('@')) {
        auto it = Cache().find(path);
        // A '@' path whose sprite is gone gives nullptr, as there is no file to read it from
        // again.
        return it == Cache().end() ? nullptr : it->second.lock();
    }
    Resources& resources = Resources::Current();
    auto file = resources.FilePath(std::string(path) + ".png");
    if (!file) return nullptr;
    std::string key = file->string();
    auto& cache = Cache();
    // An expired entry falls through to a fresh load, which overwrites it.
    if (auto it = cache.find(key); it != cache.end())
        if (auto alive = it->second.lock()) return alive;

    int w = 0, h = 0;
    ReadPngSize(*file, w, h);
    Settings settings;
    if (auto text = resources.ReadText(path, ".sprite.json")) {
        // With exceptions off, malformed text parses to a discarded value. That is not an object
        // either, so the next check catches both cases.
        json j = json::parse(*text, nullptr, false);
        if (!j.is_object()) throw FieldError(std::string(path) + ".sprite.json is not a JSON object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const json& v = it.value();
            if (it.key() == "pixelsPerUnit") {
                settings.pixelsPerUnit = Number(v, "pixelsPerUnit");
                if (settings.pixelsPerUnit <= 0) throw FieldError("pixelsPerUnit must be above 0");
            } else if (it.key() == "pivot") {
                auto a = detail::ReadFloats<2>(v);
                settings.pivot = {a[0], a[1]};
            } else if (it.key() == "rect") {
                auto a = detail::ReadFloats<4>(v);
                settings.rect = {a[0], a[1], a[2], a[3]};
            } else if (it.key() == "border") {
                auto a = detail::ReadFloats<4>(v);
                settings.border = {a[0], a[1], a[2], a[3]};
            } else {
                throw FieldError(std::string(path) + ".sprite.json: unknown member " + it.key());
            }
        }
    }
    // "ui/icons/star" gives "star"; a path without a slash is used whole.
    std::string name(path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    auto sprite = Create(std::move(name), w, h, settings);
    // Replaces the '@' path from Create, which finds the sprite just while it lives, with one that
    // a saved scene can load again.
    sprite->path_ = std::string(path);
    sprite->file_ = *file;
    cache[key] = sprite;
    return sprite;
}

Bounds Sprite::localBounds() const {
    Vector2 s = size();
    // The pivot is a fraction of the size and lands on the origin: pivot 0.5, 0.5 with size 2 by 4
    // gives a box from -1, -2 to 1, 2.
    Vector3 lo{-pivot().x * s.x, -pivot().y * s.y, 0};
    return Bounds::FromMinMax(lo, lo + Vector3{s.x, s.y, 0});
}

void FieldCodec<std::shared_ptr<Sprite>>::Read(const json& j, std::shared_ptr<Sprite>& v, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) detail::ThrowKind("a sprite path or null", j);
    auto sprite = Sprite::Load(j.get<std::string>());
    if (!sprite) throw FieldError("no sprite " + j.get<std::string>());
    v = std::move(sprite);
}

json FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v, SaveContext&) {
    // Written as JSON null, which Read turns back into an empty pointer.
    if (!v) return nullptr;
    return v->path();
}

}  // namespace engine
