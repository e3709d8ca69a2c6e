// The shipped game scene built by the real loader on the reference portrait screen (1080 × 1920),
// each canvas as its scaler sizes it there, so that cameras and canvases measure in the same units.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameHost.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/RectTransform.h"

namespace apptest {

struct ShippedGameScene {
    engine::Engine engine{{CROSSROADS_CONTENT_DIR}};
    std::vector<std::unique_ptr<engine::GameObject>> roots;

    ShippedGameScene() {
        crossroads::RegisterAllTypes(engine.registry());
        engine::Screen::SetSize(1080, 1920);
        std::ifstream in(std::filesystem::path(CROSSROADS_CONTENT_DIR) / "scenes" / "Game.json");
        std::stringstream text;
        text << in.rdbuf();
        roots = engine::PrefabLoader(engine.registry(), &engine.resources()).BuildText(text.str(), "Game.json");
        for (auto& r : roots)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&r->transform())) rect->SetSizeDelta({1080, 1920});
    }

    // `path` is the root's name, then its children's names, joined by '/'; a missing one fails the test.
    engine::GameObject* Find(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* found = nullptr;
        for (auto& r : roots)
            if (r->name() == path.substr(0, slash)) {
                found = slash == std::string::npos ? r.get() : r->FindChild(path.substr(slash + 1));
                break;
            }
        if (!found) ADD_FAILURE() << "the game scene has no " << path;
        return found;
    }

    engine::Rect RectOf(const std::string& path) {
        if (auto* go = Find(path)) return engine::EnsureRectTransform(*go).ScreenRect();
        return {};
    }
};

}  // namespace apptest
