// Delivers the HTTP layer's results in the engine's frame, before the components' Update, so a
// callback sees the same frame as the components it talks to.
#pragma once

#include "platform/net/Http.h"
#include "platform/scene/Engine.h"

namespace crossroads {

class HttpPump : public engine::IEngineSystem {
public:
    // Takes part in the engine's frames while it lives.
    HttpPump(engine::Engine& engine, engine::net::Http& http) : engine_(engine), http_(http) { engine_.AddSystem(this); }
    ~HttpPump() override { engine_.RemoveSystem(this); }
    HttpPump(const HttpPump&) = delete;
    HttpPump& operator=(const HttpPump&) = delete;
    void BeforeUpdate() override { http_.Pump(); }

private:
    engine::Engine& engine_;
    engine::net::Http& http_;
};

}  // namespace crossroads
