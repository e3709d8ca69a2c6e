// The shops show what they sell above their panels, measured on the shipped game scene through
// the shops' own cameras: in the base shop every piece of the home, whichever element of its slot
// is worn, and in the costume shop the hero, each between the shop's top bar and its panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedGameScene.h"
#include "meta/costumes/CostumizationNodeSpriteRender.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace {

const std::filesystem::path kContent = CROSSROADS_CONTENT_DIR;

struct ShopRoomScene : apptest::ShippedGameScene {
    // In screen pixels from the bottom-left corner, as a camera's view is: the canvas's own
    // rectangle is the screen.
    engine::Rect UiRect(const std::string& path) {
        auto* go = Find(path);
        auto* canvas = Find(path.substr(0, path.find('/')));
        if (!go || !canvas) return {};
        engine::Rect rect = engine::EnsureRectTransform(*go).ScreenRect();
        const engine::Rect screen = engine::EnsureRectTransform(*canvas).ScreenRect();
        rect.x -= screen.x;
        rect.y -= screen.y;
        return rect;
    }
    const engine::Camera* CameraOf(const std::string& name) {
        auto* go = Find(name);
        return go ? go->GetComponent<engine::Camera>() : nullptr;
    }
};

// Where `sprite` drawn on `at` (no rotation) shows on the screen through `camera`.
engine::Rect OnScreen(const engine::Camera& camera, const engine::Transform& at, const engine::Sprite& sprite) {
    const engine::Bounds local = sprite.localBounds();
    const engine::Vector3 scale = at.lossyScale(), position = at.position();
    auto project = [&](engine::Vector3 corner) {
        return camera.WorldToScreenPoint({position.x + corner.x * scale.x, position.y + corner.y * scale.y, position.z});
    };
    const engine::Vector3 lo = project(local.min()), hi = project(local.max());
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

std::string Span(const engine::Rect& r) {
    std::ostringstream out;
    out << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax();
    return out.str();
}

// Every home element's sprite path by the slot it is worn in.
std::multimap<int, std::string> HomeElementsBySlot() {
    std::multimap<int, std::string> elements;
    for (const auto& file : std::filesystem::directory_iterator(kContent / "Costumes" / "Home")) {
        std::ifstream in(file.path());
        const auto record = nlohmann::json::parse(in);
        const auto& fields = record.at("fields");
        elements.emplace(fields.at("slot").get<int>(), fields.at("sprite").at(0).get<std::string>());
    }
    return elements;
}

// A piece stands whole in the view between the bar and the panel; the wall and the floor are the
// room's backdrop, wider than the screen and running on under the bar and the panel, and each
// must still show a good part of itself between them.
struct HomePiece {
    const char* name;
    bool whole;
};
const HomePiece kHomePieces[] = {
    {"Wall", false}, {"Floor", false}, {"Window", true}, {"WindowDecoration", true}, {"Decor", true}, {"Carpet", true},
};

void PrintTo(const HomePiece& p, std::ostream* out) { *out << p.name; }

class BaseShopRoom : public testing::TestWithParam<HomePiece> {};

TEST_P(BaseShopRoom, EveryElementOfThePieceShowsAboveThePanel) {
    ShopRoomScene scene;
    const engine::Camera* camera = scene.CameraOf("BaseShopCamera");
    ASSERT_NE(camera, nullptr);
    const float panelTop = scene.UiRect("BaseShopWindowView/Visual/Panel").yMax();
    const float barBottom = scene.UiRect("BaseShopWindowView/Visual/TopBar").yMin();
    ASSERT_LT(panelTop, barBottom);
    engine::GameObject* piece = scene.Find(std::string("Home/") + GetParam().name);
    ASSERT_NE(piece, nullptr);
    auto* node = piece->GetComponent<CostumizationNodeSpriteRender>();
    ASSERT_NE(node, nullptr);
    auto elements = HomeElementsBySlot();
    auto [first, last] = elements.equal_range(static_cast<int>(node->slot));
    ASSERT_NE(first, last) << "no element is worn in the slot of " << GetParam().name;
    for (auto it = first; it != last; ++it) {
        SCOPED_TRACE(it->second);
        auto sprite = engine::Sprite::Load(it->second);
        ASSERT_NE(sprite, nullptr);
        const engine::Rect rect = OnScreen(*camera, piece->transform(), *sprite);
        if (GetParam().whole) {
            EXPECT_GE(rect.xMin(), 0) << Span(rect);
            EXPECT_LE(rect.xMax(), 1080) << Span(rect);
            EXPECT_GE(rect.yMin(), panelTop) << Span(rect) << " reaches under the panel";
            EXPECT_LE(rect.yMax(), barBottom) << Span(rect) << " reaches under the top bar";
        } else {
            EXPECT_LE(rect.xMin(), 0) << Span(rect) << " leaves the screen's left edge bare";
            EXPECT_GE(rect.xMax(), 1080) << Span(rect) << " leaves the screen's right edge bare";
            const float shown = std::min(rect.yMax(), barBottom) - std::max(rect.yMin(), panelTop);
            EXPECT_GE(shown, (barBottom - panelTop) / 4) << Span(rect) << " hardly shows between the bar and the panel";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Home, BaseShopRoom, testing::ValuesIn(kHomePieces),
                         [](const auto& info) { return std::string(info.param.name); });

// The hero's layers all share the body's canvas, so the body's rectangle is the dressed hero's.
TEST(CostumeShopHero, StandsWholeAboveThePanel) {
    ShopRoomScene scene;
    const engine::Camera* camera = scene.CameraOf("ShopCamera");
    ASSERT_NE(camera, nullptr);
    const float panelTop = scene.UiRect("ShopWindowView/Visual/Panel").yMax();
    const float barBottom = scene.UiRect("ShopWindowView/Visual/TopBar").yMin();
    engine::GameObject* body = scene.Find("ShopHero/Body");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite);
    const engine::Rect rect = OnScreen(*camera, body->transform(), *renderer->sprite);
    EXPECT_GE(rect.yMin(), panelTop) << Span(rect);
    EXPECT_LE(rect.yMax(), barBottom) << Span(rect);
    EXPECT_GE(rect.xMin(), 0) << Span(rect);
    EXPECT_LE(rect.xMax(), 1080) << Span(rect);
}

// In the A/B group that keeps the base shop its camera stays on behind the menu, so the costume
// shop opened from there must draw its hero over the home.
TEST(CostumeShopHero, ItsCameraDrawsOverTheHomes) {
    ShopRoomScene scene;
    const engine::Camera* shop = scene.CameraOf("ShopCamera");
    const engine::Camera* home = scene.CameraOf("BaseShopCamera");
    ASSERT_TRUE(shop && home);
    EXPECT_GT(shop->depth, home->depth);
}

}  // namespace
