/*
 * Sends a frame to the page's script, one call for each item drawn. Begin passes the viewport and
 * the clear colour and then draws the list's own items; Items can add more until End closes the
 * frame. Item packs the numbers into one flat float array, with positions already turned into
 * window coordinates by the letterbox, and passes the file, text and font beside it.
 */
#include "WebCanvas.h"

#include <emscripten.h>

#include <array>
#include <string>

// clang-format off
EM_JS(int, cr_canvas_width, (), { return CrossroadsPage.canvasWidth(); });
EM_JS(int, cr_canvas_height, (), { return CrossroadsPage.canvasHeight(); });
// The pointer is a byte address while HEAPF32 counts 4-byte floats, hence the shift: byte 4096 is
// index 1024. The subarray is a view of the module's memory, not a copy, and the caller's array is
// a local, so the numbers must be read or copied before the call returns. The 8 has to match the
// array in Begin.
EM_JS(void, cr_canvas_begin, (const float* numbers), { CrossroadsPage.begin(HEAPF32.subarray(numbers >> 2, (numbers >> 2) + 8)); });
EM_JS(void, cr_canvas_item, (const float* numbers, int count, const char* file, const char* text, const char* font), {
    CrossroadsPage.item(HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count), file ? UTF8ToString(file) : "",
                        text ? UTF8ToString(text) : "", font ? UTF8ToString(font) : "");
});
EM_JS(void, cr_canvas_end, (), { CrossroadsPage.end(); });
// clang-format on

namespace crossroads::web {
namespace {

// The order the page script reads an item's numbers in (crossroads-page.js, ITEM).
enum Slot {
    // The values count up from 0, so kSlots, which must stay last, is the length of the array: 40.
    // A name added in the middle shifts those after it, and the script's order has to change with
    // it.
    kKind, kImageType, kFillMethod, kFillAmount, kFillOrigin, kClockwise,
    kX0, kY0, kX1, kY1, kX2, kY2, kX3, kY3,
    kU0, kV0, kU1, kV1,
    kR, kG, kB, kA,
    kTexW, kTexH, kRectX, kRectY, kRectW, kRectH, kBorderL, kBorderB, kBorderR, kBorderT,
    kFontSize, kAlignment, kClipped, kClipX0, kClipY0, kClipX1, kClipY1, kBorderScale,
    kSlots
};

}  // namespace

void WebCanvas::CanvasSize(int& width, int& height) {
    width = cr_canvas_width();
    height = cr_canvas_height();
}

void WebCanvas::Begin(const engine::DrawList& list, const desktop::Letterbox& box) {
    const desktop::PixelRect& vp = box.viewport();
    // The last number is the clear colour's alpha, fixed at 1 whatever the list holds.
    std::array<float, 8> numbers{static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.w),
                                 static_cast<float>(vp.h), list.clearColor.r, list.clearColor.g, list.clearColor.b, 1};
    cr_canvas_begin(numbers.data());
    Items(list.items, box);
}

void WebCanvas::Items(const std::vector<engine::DrawItem>& items, const desktop::Letterbox& box) {
    for (const auto& item : items) Item(item, box);
}

void WebCanvas::End() { cr_canvas_end(); }

void WebCanvas::Item(const engine::DrawItem& item, const desktop::Letterbox& box) {
    // A fully transparent item would draw nothing and is skipped, but a Clear is sent whatever its
    // alpha.
    if (item.kind != engine::DrawKind::Clear && item.color.a <= 0) return;
    // The braces set the array to zero, so an item without a sprite or a clip sends zeros in those
    // slots.
    std::array<float, kSlots> n{};
    n[kKind] = static_cast<float>(item.kind);
    n[kImageType] = static_cast<float>(item.imageType);
    n[kFillMethod] = static_cast<float>(item.fillMethod);
    n[kFillAmount] = item.fillAmount;
    n[kFillOrigin] = static_cast<float>(item.fillOrigin);
    n[kClockwise] = item.fillClockwise ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 p = box.ToWindow(item.corners[static_cast<std::size_t>(i)]);
        // Relies on the corner slots lying in x, y pairs: corner 2 goes to kX0 + 4, which is kX2.
        n[kX0 + 2 * i] = p.x;
        n[kY0 + 2 * i] = p.y;
    }
    n[kU0] = item.uvMin.x;
    n[kV0] = item.uvMin.y;
    n[kU1] = item.uvMax.x;
    n[kV1] = item.uvMax.y;
    n[kR] = item.color.r;
    n[kG] = item.color.g;
    n[kB] = item.color.b;
    n[kA] = item.color.a;
    std::string file;
    if (const engine::Sprite* sprite = item.sprite.get()) {
        file = sprite->file().string();
        n[kTexW] = static_cast<float>(sprite->textureWidth());
        n[kTexH] = static_cast<float>(sprite->textureHeight());
        n[kRectX] = sprite->rect().x;
        n[kRectY] = sprite->rect().y;
        n[kRectW] = sprite->rect().width;
        n[kRectH] = sprite->rect().height;
        n[kBorderL] = sprite->border().left;
        n[kBorderB] = sprite->border().bottom;
        n[kBorderR] = sprite->border().right;
        n[kBorderT] = sprite->border().top;
    }
    n[kFontSize] = item.fontSize;
    n[kAlignment] = static_cast<float>(item.alignment);
    if (item.clipped) {
        // Screen y runs up, the canvas's down: the clip's top is the canvas's first row.
        engine::Vector2 topLeft = box.ToWindow({item.clip.xMin(), item.clip.yMax()});
        engine::Vector2 bottomRight = box.ToWindow({item.clip.xMax(), item.clip.yMin()});
        n[kClipped] = 1;
        n[kClipX0] = topLeft.x;
        n[kClipY0] = topLeft.y;
        n[kClipX1] = bottomRight.x;
        n[kClipY1] = bottomRight.y;
    }
    // Sliced borders keep their size in reference-canvas pixels.
    n[kBorderScale] = static_cast<float>(box.screenHeight()) / static_cast<float>(desktop::Letterbox::kCanvasHeight);
    // Empty strings go as null, which the script call turns back into "". The pointers refer to
    // `file` and the item, which both outlive the call.
    cr_canvas_item(n.data(), kSlots, file.empty() ? nullptr : file.c_str(), item.text.empty() ? nullptr : item.text.c_str(),
                   item.font.empty() ? nullptr : item.font.c_str());
}

}  // namespace crossroads::web
