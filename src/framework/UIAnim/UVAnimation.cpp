/*
 * Each update turns the game clock into a frame number and writes that frame's offset and scale to
 * the renderer found in Start.
 */
#include "framework/UIAnim/UVAnimation.h"

#include <cmath>

#include "platform/time/Time.h"

void UVAnimation::Start() { renderer = GetComponent<engine::Renderer>(); }

void UVAnimation::Update() { ShowFrameAt(engine::Time::timeAsDouble()); }

void UVAnimation::ShowFrameAt(double time) {
    // A sheet without frames has nothing to show (and would divide by zero).
    if (uvTileX <= 0 || uvTileY <= 0) return;
    const long long frames = static_cast<long long>(uvTileX) * uvTileY;
    // At 30 fps with 16 frames, time 1.0 gives 30 % 16 = 14.
    index = static_cast<int>(static_cast<long long>(std::floor(time * fps)) % frames);
    // A negative time or fps leaves a negative remainder, which is wrapped back into range.
    if (index < 0) index += static_cast<int>(frames);
    size = {1.0f / static_cast<float>(uvTileX), 1.0f / static_cast<float>(uvTileY)};
    int row = index / uvTileX;
    int column = index - row * uvTileX;
    // V grows upwards while rows count down: on a 4 x 4 sheet, index 5 (row 1, column 1) gets
    // (0.25, 0.5).
    offset = {size.x * static_cast<float>(column), 1.0f - size.y - size.y * static_cast<float>(row)};
    if (auto* r = renderer.get()) {
        r->mainTextureOffset = offset;
        r->mainTextureScale = size;
    }
}
