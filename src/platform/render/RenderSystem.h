// Builds the frame's draw list: world sprites through every drawing camera in depth order, each
// sorted, then what each added source (the UI) appends on top, once. A frame nobody draws (the
// headless runner's) never pays for the list: it is built when first read after a frame.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Engine.h"

namespace engine {

class Camera;

class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual void AppendDraws(DrawList& list) = 0;
};

class RenderSystem final : public IEngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Not owned; sources append in the order they were added.
    void AddSource(IDrawSource* source) { sources_.push_back(source); }
    void RemoveSource(IDrawSource* source) { std::erase(sources_, source); }

    // The list of the last frame, valid until the next Step.
    const DrawList& drawList() const;
    void AfterLateUpdate() override { stale_ = true; }
    void Build() const;

private:
    Engine& engine_;
    std::vector<IDrawSource*> sources_;
    // The list is a cache of what the scene shows: reading it may fill it.
    mutable DrawList list_;
    mutable bool stale_ = false;
};

// Appends the world's visible sprites of the layers `camera` draws as it sees them, in paint
// order, clipped to its viewport.
void AppendSpriteDraws(const World& world, const Camera& camera, DrawList& list);

}  // namespace engine
