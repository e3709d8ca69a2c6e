// A UI ray cast over a thousand elements: a grid of buttons on a few windows, as a busy shop
// or level map screen would have.
#include <benchmark/benchmark.h>

#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace engine;

// Builds a canvas with ten nested-size windows of buttons, runs one frame, then casts at the same
// screen point in every iteration. The hits are summed and reported per cast, which shows how much
// stacked content the timing covers.
void BM_UiRaycastOver1000Elements(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    Engine engine;
    auto& scene = engine.world().CreateScene("Bench");
    engine.world().CompleteLoad(scene);
    auto& canvas = engine.world().CreateGameObject("Canvas");
    EnsureRectTransform(canvas);
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Canvas>();
    int made = 0;
    for (int w = 0; w < 10; ++w) {
        auto& window = engine.world().CreateGameObject("Window", &canvas);
        RectTransform& wr = EnsureRectTransform(window);
        wr.SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched over the parent, a negative delta shrinks the window: window
        // 0 fills the canvas and window 9 is 180 units smaller on each axis.
        wr.SetSizeDelta({-static_cast<float>(w) * 20, -static_cast<float>(w) * 20});
        window.AddComponent<Image>();
        ++made;
        for (int i = 0; i < 99; ++i) {
            auto& cell = engine.world().CreateGameObject("Cell", &window);
            RectTransform& cr = EnsureRectTransform(cell);
            // Nine columns by eleven rows: x runs from -440 to 440 and y from -800 to 700. Steps
            // of 110 and 150 leave gaps of 10 between cells of 100 by 140.
            cr.SetAnchoredPosition({static_cast<float>(i % 9) * 110 - 440, static_cast<float>(i / 9) * 150 - 800});
            cr.SetSizeDelta({100, 140});
            cell.AddComponent<Image>();
            cell.AddComponent<Button>();
            ++made;
        }
    }
    engine.Step(1.0f / 60);
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result = EventSystem::RaycastAll({545, 960});
        hits += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    // Ten windows with 99 cells each make 1,000; the canvas itself is not counted.
    state.counters["elements"] = made;
    state.counters["hitsPerCast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiRaycastOver1000Elements);

}  // namespace
