// A game scene with the costume catalogue and system on a fresh data dir: element records written
// into a content folder of their own (sprites from the built-in content), the two controllers
// bound as the game scene binds them, stepped at 60 Hz.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../platform/core/TestSupport.h"
#include "../../support/TempDir.h"
#include "framework/Frame/BaseMainContext.h"
#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "platform/files/PersistentData.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace costumetest {

struct Element {
    std::string id;
    int slot = 1;
    std::vector<std::string> links;  // resource paths of linked elements
    bool defaultScin = false;
    bool reward = false;
    int price = 0;
    std::vector<std::string> sprites = {"Sprites/Common/hero"};
};

class CostumeContext : public Framework::BaseMainContext {
public:
    engine::ObjRef<CostumizationDBController> db;
    engine::ObjRef<CostumizationSystemController> system;
    void BindControllers() override {
        Container().BindInstance<CostumizationDBController>(db.get());
        Container().BindInstance<CostumizationSystemController>(system.get());
        Container().BindInstance<ICostumizationSystemController>(system.get());
    }
};

struct CostumeScene {
    testsupport::TempDir data;
    testsupport::TempDir content;
    engine::PersistentData::Scope dataFolder{data.path()};
    std::unique_ptr<engine::PrefsStore> prefs = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(data.path()));
    std::unique_ptr<engine::Engine> engine;
    CostumizationDBController* db = nullptr;
    CostumizationSystemController* system = nullptr;
    std::vector<std::string> folders = {"Costumes"};

    ~CostumeScene() { Stop(); }

    // Writes the record of `e` as Costumes/<id> (or under `folder`).
    void Write(const Element& e, const std::string& folder = "Costumes") {
        std::string links, sprites;
        for (auto& l : e.links) links += (links.empty() ? "" : ", ") + std::string("{\"asset\": \"") + l + "\"}";
        for (auto& s : e.sprites) sprites += (sprites.empty() ? "" : ", ") + std::string("\"") + s + "\"";
        auto file = content.path() / folder / (e.id + ".json");
        std::filesystem::create_directories(file.parent_path());
        testsupport::WriteFile(file, R"({"record": "CostumizationSpriteMeshData", "fields": {"elementId": ")" + e.id +
                                         R"(", "slot": )" + std::to_string(e.slot) + R"(, "defaultScin": )" +
                                         (e.defaultScin ? "true" : "false") + R"(, "avaibleForReward": )" +
                                         (e.reward ? "true" : "false") + R"(, "price": )" + std::to_string(e.price) +
                                         R"(, "sprite": [)" + sprites + R"(], "linkedCostumizationElements": [)" + links +
                                         "]}}");
    }

    // The three defaults of the body that a first start wears.
    void WriteJungle() {
        Write({"jungleHat", 1, {"Costumes/jungleTop", "Costumes/jungleDown"}});
        Write({"jungleTop", 2});
        Write({"jungleDown", 3});
    }

    // Builds the scene; `more` adds objects before the first frame (nodes, listeners).
    void Start(std::function<void(engine::Scene&)> more = {}) {
        engine = std::make_unique<engine::Engine>(std::vector<std::filesystem::path>{
            content.path(), std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content"});
        auto& scene = engine->world().CreateScene("Game");
        engine->world().CompleteLoad(scene);
        auto dbObject = engine::GameObject::Create("CostumizationDB");
        db = &dbObject->AddComponent<CostumizationDBController>();
        db->costumizationElementsPathes = folders;
        auto systemObject = engine::GameObject::Create("CostumizationSystem");
        system = &systemObject->AddComponent<CostumizationSystemController>();
        if (before) before(*system);
        auto root = engine::GameObject::Create("Context");
        auto& context = root->AddComponent<CostumeContext>();
        context.db = db;
        context.system = system;
        engine->world().Attach(std::move(root), scene);
        engine->world().Attach(std::move(dbObject), scene);
        engine->world().Attach(std::move(systemObject), scene);
        if (more) more(scene);
        Frames(2);
    }
    // Called on the system before it starts (subscriptions that must see the start-up).
    std::function<void(CostumizationSystemController&)> before;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    // Ends the run as a player's quit does; the data dir stays for the next one.
    void Stop() {
        if (engine) engine->Shutdown();
        engine.reset();
        db = nullptr;
        system = nullptr;
    }
    void Restart(std::function<void(engine::Scene&)> more = {}) {
        Stop();
        Start(std::move(more));
    }

    std::filesystem::path File() const { return data.path() / "costumSave.dat"; }
    std::vector<std::string> Worn() const {
        std::vector<std::string> out;
        for (auto& d : system->slotsEquipment) out.push_back(std::to_string(static_cast<int>(d.slotId)) + ":" + d.slotItem);
        return out;
    }
};

}  // namespace costumetest
