// Delivers the HTTP layer's results in the engine's frame, before the components' Update, so a
// callback sees the same frame as the components it talks to.
#pragma once

#include "platform/net/Http.h"
#include "platform/scene/Engine.h"

namespace crossroads {

class HttpPump : public engine::IEngineSystem {
public:
    explicit HttpPump(engine::net::Http& http) : http_(http) {}
    void BeforeUpdate() override { http_.Pump(); }

private:
    engine::net::Http& http_;
};

}  // namespace crossroads
