// An image as the game uses it: a PNG resource (only its size is read here), how many pixels
// make one world unit, and the pivot the image is placed by.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
};

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left of the texture
};

struct SpriteSettings {
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from its bottom-left corner
    SpriteRect rect;            // empty: the whole texture
    SpriteBorder border;        // nine-slice borders in pixels
};

class Sprite {
public:
    using Settings = SpriteSettings;

    // A sprite with no file behind it (tests, generated art).
    static std::shared_ptr<Sprite> Create(std::string name, int widthPx, int heightPx, Settings settings = {});
    // "Sprites/hero": content file Sprites/hero.png, settings from Sprites/hero.sprite.json when
    // present. nullptr when there is no such image; a broken file throws FieldError.
    // Loaded sprites are shared while anything holds them.
    static std::shared_ptr<Sprite> Load(std::string_view path);

    const std::string& name() const { return name_; }
    // The resource path it was loaded from ("@name#n" for created sprites).
    const std::string& path() const { return path_; }
    // The image file for a front end to decode (empty for created sprites).
    const std::filesystem::path& file() const { return file_; }
    int textureWidth() const { return textureWidth_; }
    int textureHeight() const { return textureHeight_; }
    const SpriteRect& rect() const { return settings_.rect; }
    float pixelsPerUnit() const { return settings_.pixelsPerUnit; }
    Vector2 pivot() const { return settings_.pivot; }
    const SpriteBorder& border() const { return settings_.border; }
    // Size in world units.
    Vector2 size() const { return {rect().width / pixelsPerUnit(), rect().height / pixelsPerUnit()}; }
    // The box it covers around the pivot, unscaled.
    Bounds localBounds() const;

private:
    Sprite() = default;
    std::string name_, path_;
    std::filesystem::path file_;
    int textureWidth_ = 0, textureHeight_ = 0;
    Settings settings_;
};

// Reads the width and height from a PNG file's header; throws FieldError when it is not a PNG.
void ReadPngSize(const std::filesystem::path& file, int& width, int& height);

// Sprite fields are written as their resource path, or null.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(const json& j, std::shared_ptr<Sprite>& v, LoadContext&);
    static json Write(const std::shared_ptr<Sprite>& v, SaveContext&);
};

}  // namespace engine
