/*
 * Moves a speech bubble and turns its tail after its speaker. Each late update measures the
 * speaker, the choice panel and the canvas, turns them into canvas units, lets SpeechBubbleLayout
 * decide, and writes the result to the bubble and tail.
 */
#include "gameplay/presentation/SpeechBubblePlacer.h"

#include "gameplay/choose/ChoosePanelView.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

// Place() overwrites the anchored x, so the level's value is kept here first; read later, it would
// be the last placement.
void SpeechBubblePlacer::Awake() { designedX_ = engine::EnsureRectTransform(gameObject()).anchoredPosition().x; }

void SpeechBubblePlacer::LateUpdate() {
    auto* t = tail.get();
    // A hidden or missing tail skips the work of placing.
    if (t && t->activeInHierarchy()) Place();
}

bool SpeechBubblePlacer::Place() {
    auto* who = speaker.get();
    auto* camera = engine::Camera::main();
    auto& self = engine::EnsureRectTransform(gameObject());
    auto* canvas = self.rectParent();
    if (!who || !camera || !canvas) return false;
    const engine::Rect canvasOnScreen = canvas->ScreenRect();
    SpeechBubbleLayout::Input in;
    in.canvasSize = canvas->size();
    if (in.canvasSize.x <= 0 || canvasOnScreen.width <= 0) return false;
    const float perUnit = canvasOnScreen.width / in.canvasSize.x;
    // Screen pixels to canvas units from the middle: a 1000 unit canvas drawn 500 pixels wide has
    // perUnit 0.5, so 100 pixels right of centre becomes 200.
    auto toCanvas = [&](engine::Vector2 screen) { return (screen - canvasOnScreen.center()) / perUnit; };

    // The top of what is drawn of the speaker, its hat included; its place when nothing is.
    bool drawn = false;
    engine::Bounds box;
    for (auto* r : who->GetComponentsInChildren<engine::Renderer>()) {
        if (!r->isVisible()) continue;
        const engine::Bounds b = r->bounds();
        // The first visible renderer sets the box, since growing a default one could pull in a
        // place where nothing is drawn.
        if (!drawn) box = b;
        else {
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
        drawn = true;
    }
    const engine::Vector3 top = drawn ? engine::Vector3{box.center.x, box.max().y, box.center.z} : who->transform().position();
    in.speakerTop = toCanvas(static_cast<engine::Vector2>(camera->WorldToScreenPoint(top)));

    // Looked for once: the panel belongs to the game scene, which outlives every level.
    if (!panelSought_) {
        panel_ = engine::World::Current().FindObjectOfType<ChoosePanelView>(true);
        panelSought_ = true;
    }
    if (auto* view = panel_.get(); view && view->visual)
        in.panelTop = toCanvas({0, engine::EnsureRectTransform(*view->visual).ScreenRect().yMax()}).y;

    in.bubbleSize = self.size();
    engine::RectTransform* tailRect = tail ? &engine::EnsureRectTransform(*tail) : nullptr;
    float overlap = 0;
    if (tailRect) {
        overlap = tailRect->anchoredPosition().y;
        // Only the part below the bubble counts: a tail 50 high reaching 10 up into it leaves 40.
        in.tailLength = tailRect->size().y - overlap;
    }
    in.designedX = designedX_;
    const auto placed = SpeechBubbleLayout::Place(in);
    self.SetAnchoredPosition(placed.centre);
    if (tailRect) {
        tailRect->SetAnchoredPosition({placed.tailX, overlap});
        tailRect->SetLocalEulerAngles({0, 0, placed.tailAngle});
    }
    return true;
}
