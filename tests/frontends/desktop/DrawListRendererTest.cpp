// The draw list as pixels, drawn as triangles and as copies alike: flat and textured quads, tint
// and alpha, mirrored quads, radial and sliced images, texts, the letterbox bars; pictures are
// decoded once however often they show, held no larger than they show and released when they
// stop showing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "DrawListRenderer.h"
#include "SdlTestSupport.h"
#include "platform/scene/Engine.h"
#include "../../support/TempDir.h"

namespace {

using crossroads::desktop::DrawListRenderer;
using crossroads::desktop::Letterbox;
using crossroads::desktop::QuadDrawing;
using namespace crossroads::desktop::test;
using engine::Color;
using testsupport::TempDir;
using engine::DrawItem;
using engine::Vector2;

constexpr int kW = 90, kH = 160;

std::array<Vector2, 4> Box(float x, float y, float w, float h) {
    return {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
}

// A picture whose left half is red and right half blue, bottom row green, to see orientation.
void WritePicture(const std::filesystem::path& file, int side = 16) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, side / 2, side}, right{side / 2, 0, side / 2, side}, bottom{0, side * 3 / 4, side, side / 4};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

std::string NameOf(QuadDrawing drawing) { return drawing == QuadDrawing::Copies ? "copies" : "triangles"; }

}  // namespace

namespace crossroads::desktop {
void PrintTo(QuadDrawing drawing, std::ostream* out) { *out << NameOf(drawing); }
}  // namespace crossroads::desktop

namespace {

// An 8 × 8 picture whose left half is opaque red and right half see-through.
void WriteHoledPicture(const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect half{0, 0, 4, 8};
    SDL_FillRect(s, &half, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class DrawListFixture : public testing::Test {
protected:
    explicit DrawListFixture(QuadDrawing drawing) : drawing(drawing) {}
    void SetUp() override {
        WritePicture(dir.path() / "pic.png");
        sprite = engine::Sprite::Load("pic");
        ASSERT_TRUE(sprite);
    }
    // Draws the items on a black screen of kW × kH (the whole surface is the canvas).
    void Draw(std::vector<DrawItem> items) {
        engine::DrawList list;
        list.clearColor = Color{0, 0, 0, 1};
        list.items = std::move(items);
        renderer.Draw(list, Letterbox::Fit(kW, kH));
    }
    DrawItem Flat(Color c) {
        DrawItem item;
        item.kind = engine::DrawKind::Image;
        item.corners = Box(0, 0, kW, kH);
        item.color = c;
        return item;
    }
    DrawItem Picture() {
        DrawItem item = Flat(Color::White());
        item.sprite = sprite;
        return item;
    }
    // Screen point (origin bottom-left) to the surface's pixel.
    RGBA AtScreen(int x, int y) { return target.At(x, kH - 1 - y); }

    QuadDrawing drawing;
    TempDir dir;
    engine::Engine engine{{dir.path()}};
    std::shared_ptr<engine::Sprite> sprite;
    SurfaceRenderer target{kW, kH};
    DrawListRenderer renderer{target.renderer, ContentDir() / "Fonts" / "DejaVuSans.ttf", {ContentDir()}, drawing};
};

class DrawListRendererTest : public DrawListFixture, public testing::WithParamInterface<QuadDrawing> {
protected:
    DrawListRendererTest() : DrawListFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Drawing, DrawListRendererTest, testing::Values(QuadDrawing::Triangles, QuadDrawing::Copies),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(DrawListRendererTest, FlatColourWithAlphaBlendsOverTheClearColour) {
    Draw({Flat(Color{1, 1, 1, 1}), Flat(Color{0, 0, 1, 0.5f})});
    RGBA p = AtScreen(45, 80);
    EXPECT_NEAR(p.r, 127, 2);
    EXPECT_NEAR(p.b, 255, 3);
}

TEST_P(DrawListRendererTest, FullyTransparentItemsDrawNothing) {
    Draw({Flat(Color{1, 0, 0, 0})});
    RGBA p = AtScreen(45, 80);
    EXPECT_EQ(p.r, 0);
}

TEST_P(DrawListRendererTest, TextureShowsUprightAndMirroredQuadsShowMirrored) {
    Draw({Picture()});
    EXPECT_GT(AtScreen(10, 80).r, 200) << "left half red";
    EXPECT_GT(AtScreen(80, 80).b, 200) << "right half blue";
    EXPECT_GT(AtScreen(45, 5).g, 200) << "bottom row green, so y runs up";

    DrawItem mirrored = Picture();
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    Draw({mirrored});
    EXPECT_GT(AtScreen(10, 80).b, 200);
    EXPECT_GT(AtScreen(80, 80).r, 200);
}

TEST_P(DrawListRendererTest, TintMultipliesTheTexture) {
    DrawItem tinted = Picture();
    tinted.color = Color{0.5f, 1, 1, 1};
    Draw({tinted});
    EXPECT_NEAR(AtScreen(10, 80).r, 128, 3);
}

// An opaque picture drawn untinted needs no blending; a translucent tint or see-through pixels
// still let what is under show (here green).
struct UnderCase {
    const char* name;
    std::function<void(DrawItem&, const std::shared_ptr<engine::Sprite>& holed)> change;
    RGBA left, right;  // at the middle of the picture's left and right halves
};

TEST_P(DrawListRendererTest, WhatIsUnderShowsOnlyThroughTranslucency) {
    WriteHoledPicture(dir.path() / "holed.png");
    auto holed = engine::Sprite::Load("holed");
    const std::vector<UnderCase> cases = {
        {"opaque picture", [](DrawItem&, const auto&) {}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"opaque picture, translucent tint", [](DrawItem& d, const auto&) { d.color.a = 0.5f; }, {128, 128, 0, 255},
         {0, 128, 128, 255}},
        {"picture with see-through pixels", [](DrawItem& d, const auto& h) { d.sprite = h; }, {255, 0, 0, 255},
         {0, 255, 0, 255}},
        {"flat translucent colour", [](DrawItem& d, const auto&) {
             d.sprite = nullptr;
             d.color = Color{0, 0, 1, 0.5f};
         }, {0, 128, 128, 255}, {0, 128, 128, 255}},
    };
    for (const UnderCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawItem item = Picture();
        c.change(item, holed);
        Draw({Flat(Color{0, 1, 0, 1}), item});
        for (auto [x, want] : {std::pair{10, c.left}, std::pair{80, c.right}}) {
            RGBA p = AtScreen(x, 80);
            EXPECT_NEAR(p.r, want.r, 3) << "at x " << x;
            EXPECT_NEAR(p.g, want.g, 3) << "at x " << x;
            EXPECT_NEAR(p.b, want.b, 3) << "at x " << x;
        }
    }
}

TEST_P(DrawListRendererTest, PartOfTheSpriteFromUv) {
    DrawItem right = Picture();
    right.uvMin = {0.5f, 0.25f};  // the blue half above the green row
    Draw({right});
    EXPECT_GT(AtScreen(10, 80).b, 200);
    EXPECT_LT(AtScreen(10, 80).r, 50);
    EXPECT_LT(AtScreen(45, 3).g, 50);
}

TEST_P(DrawListRendererTest, PictureIsDecodedOnce) {
    Draw({Picture(), Picture()});
    Draw({Picture()});
    EXPECT_EQ(renderer.textures().decodes(), 1);
}

TEST_P(DrawListRendererTest, LargePictureIsHeldAtTheSizeItShowsAndMadeAgainWhenShownLarger) {
    WritePicture(dir.path() / "big.png", 400);
    auto big = engine::Sprite::Load("big");
    ASSERT_TRUE(big);
    DrawItem whole = Picture();
    whole.sprite = big;
    Draw({whole});
    EXPECT_EQ(renderer.textures().HeldSize(big->file()), std::make_pair(kW, kH));
    EXPECT_GT(AtScreen(10, 80).r, 200) << "left half red";
    EXPECT_GT(AtScreen(80, 80).b, 200) << "right half blue";
    EXPECT_GT(AtScreen(45, 5).g, 200) << "bottom row green";

    // A quarter of it over the whole canvas needs more than the small copy has.
    DrawItem corner = whole;
    corner.uvMax = {0.25f, 0.25f};
    Draw({corner});
    EXPECT_EQ(renderer.textures().HeldSize(big->file()), std::make_pair(400, 400));
    EXPECT_GT(AtScreen(45, 80).g, 200) << "the green bottom-left corner fills the canvas";
    Draw({whole});
    Draw({corner});
    EXPECT_EQ(renderer.textures().decodes(), 2) << "the full-size picture serves both";
}

TEST_P(DrawListRendererTest, PictureNotDrawnForAWhileIsReleasedAndDecodedAgainWhenItShows) {
    for (int frame = 0; frame < 400; ++frame) {
        Draw({Picture()});
        renderer.EndFrame();
    }
    EXPECT_EQ(renderer.textures().decodes(), 1) << "drawn every frame, kept";
    for (int frame = 0; frame < 400; ++frame) renderer.EndFrame();
    EXPECT_EQ(renderer.textures().size(), 0u);
    Draw({Picture()});
    EXPECT_EQ(renderer.textures().decodes(), 2);
    EXPECT_GT(AtScreen(10, 80).r, 200);
}

// What an item hides is seen by the pictures under it never being decoded.
struct CoverCase {
    const char* name;
    std::function<void(DrawItem&)> cover;  // the item drawn over another picture
    bool underDrawn;
};

TEST_P(DrawListRendererTest, OnlyAnOpaqueUprightItemOverTheWholeCanvasHidesWhatIsUnder) {
    WritePicture(dir.path() / "under.png");
    WriteHoledPicture(dir.path() / "holed.png");
    auto under = engine::Sprite::Load("under");
    auto holed = engine::Sprite::Load("holed");
    const std::vector<CoverCase> cases = {
        {"opaque picture", [](DrawItem&) {}, false},
        {"flat opaque colour", [](DrawItem& d) { d.sprite = nullptr; }, false},
        {"clear", [](DrawItem& d) { d.kind = engine::DrawKind::Clear; }, false},
        {"translucent tint", [](DrawItem& d) { d.color.a = 0.5f; }, true},
        {"picture with see-through pixels", [&](DrawItem& d) { d.sprite = holed; }, true},
        {"short of the top edge", [](DrawItem& d) { d.corners = Box(0, 0, kW, kH - 2); }, true},
        {"turned a little", [](DrawItem& d) { d.corners[2].x += 1; }, true},
        {"clipped to part of the canvas", [](DrawItem& d) {
             d.clipped = true;
             d.clip = engine::Rect{0, 0, kW / 2.0f, kH};
         }, true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawListRenderer fresh{target.renderer, ContentDir() / "Fonts" / "DejaVuSans.ttf", {ContentDir()}, drawing};
        DrawItem below = Picture();
        below.sprite = under;
        DrawItem cover = Picture();
        c.cover(cover);
        engine::DrawList list;
        list.items = {below, cover};
        fresh.Draw(list, Letterbox::Fit(kW, kH));
        EXPECT_EQ(fresh.textures().HeldSize(under->file()) != std::make_pair(0, 0), c.underDrawn);
    }
}

TEST_P(DrawListRendererTest, ItemsWhollyOutsideTheirClipAreNotDrawn) {
    DrawItem far = Picture();
    far.corners = Box(kW * 100.0f, 0, kW, kH);
    DrawItem edge = Picture();
    edge.corners = Box(kW - 1.0f, 0, kW, kH);
    Draw({far});
    EXPECT_EQ(renderer.textures().decodes(), 0);
    Draw({edge});
    EXPECT_EQ(renderer.textures().decodes(), 1);
    EXPECT_GT(AtScreen(kW - 1, 80).r, 200) << "the column it reaches shows its left edge";
}

TEST_P(DrawListRendererTest, MissingPictureIsNotTriedAgainAfterAWhile) {
    std::filesystem::remove(dir.path() / "pic.png");
    Draw({Picture()});
    for (int frame = 0; frame < 400; ++frame) renderer.EndFrame();
    Draw({Picture()});
    EXPECT_EQ(renderer.textures().decodes(), 1);
}

TEST_P(DrawListRendererTest, MissingPictureDrawsNothingRatherThanAWhiteBox) {
    std::filesystem::remove(dir.path() / "pic.png");
    Draw({Picture()});
    EXPECT_EQ(AtScreen(45, 80).r, 0);
    EXPECT_EQ(AtScreen(45, 80).g, 0);
}

struct RadialCase {
    const char* name;
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<Vector2, bool>> filled;  // points of the 0..1 square, filled or not
};

// A radial fill is triangles whatever the renderer draws its upright quads with.
class RadialFill : public DrawListFixture, public testing::WithParamInterface<RadialCase> {
protected:
    RadialFill() : DrawListFixture(QuadDrawing::Copies) {}
};

TEST_P(RadialFill, CoversItsSector) {
    const RadialCase& c = GetParam();
    DrawItem item = Flat(Color::White());
    item.imageType = engine::ImageType::Filled;
    item.fillMethod = c.method;
    item.fillOrigin = c.origin;
    item.fillClockwise = c.clockwise;
    item.fillAmount = c.amount;
    Draw({item});
    for (auto [at, filled] : c.filled) {
        RGBA p = AtScreen(static_cast<int>(at.x * kW), static_cast<int>(at.y * kH));
        EXPECT_EQ(p.r > 128, filled) << "at (" << at.x << ", " << at.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, RadialFill,
    testing::Values(
        // From the top, clockwise: a quarter is the top-right quadrant.
        RadialCase{"quarterFromTopClockwise", engine::FillMethod::Radial360, 2, true, 0.25f,
                   {{{0.8f, 0.8f}, true}, {{0.2f, 0.8f}, false}, {{0.8f, 0.2f}, false}, {{0.2f, 0.2f}, false}}},
        RadialCase{"quarterFromTopCounterClockwise", engine::FillMethod::Radial360, 2, false, 0.25f,
                   {{{0.2f, 0.8f}, true}, {{0.8f, 0.8f}, false}}},
        RadialCase{"threeQuartersReachTheCorners", engine::FillMethod::Radial360, 0, true, 0.75f,
                   {{{0.03f, 0.03f}, true}, {{0.03f, 0.97f}, true}, {{0.97f, 0.97f}, true}, {{0.9f, 0.1f}, false}}},
        RadialCase{"fullIsTheWholeRect", engine::FillMethod::Radial360, 0, true, 1.0f,
                   {{{0.02f, 0.02f}, true}, {{0.98f, 0.98f}, true}, {{0.5f, 0.5f}, true}}},
        RadialCase{"emptyIsNothing", engine::FillMethod::Radial360, 0, true, 0.0f, {{{0.5f, 0.5f}, false}}},
        RadialCase{"halfOfACornerFan", engine::FillMethod::Radial90, 0, true, 0.5f,
                   {{{0.1f, 0.9f}, true}, {{0.9f, 0.1f}, false}}},
        RadialCase{"halfOfAnEdgeFan", engine::FillMethod::Radial180, 0, true, 0.5f,
                   {{{0.1f, 0.2f}, true}, {{0.9f, 0.2f}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DrawListRendererTest, SlicedBordersKeepTheirSizeWhileTheMiddleStretches) {
    // 4-pixel borders of a 16-pixel picture: at this canvas scale a border is 4 × 160/1920 of a
    // pixel, so nearly all of the quad shows the middle of the picture.
    std::ofstream(dir.path() / "pic.sprite.json") << R"({"border": [4, 4, 4, 4]})";
    sprite.reset();  // loaded sprites are shared while held: let go to read the new settings
    auto sliced = engine::Sprite::Load("pic");
    ASSERT_EQ(sliced->border().left, 4);
    DrawItem item = Picture();
    item.sprite = sliced;
    item.imageType = engine::ImageType::Sliced;
    Draw({item});
    EXPECT_GT(AtScreen(2, 80).r, 200);
    EXPECT_GT(AtScreen(88, 80).b, 200);
    // The middle row of the picture is not green: the green bottom row is only the border.
    EXPECT_LT(AtScreen(45, 5).g, 50);
}

TEST_P(DrawListRendererTest, TextIsDrawnInItsColourInsideItsRectangle) {
    DrawItem text;
    text.kind = engine::DrawKind::Text;
    text.corners = Box(0, 100, kW, 60);
    text.text = "Hi";
    text.fontSize = 40;
    text.color = Color{1, 1, 0, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    Draw({text});
    int lit = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            RGBA p = AtScreen(x, y);
            bool yellow = p.r > 200 && p.g > 200 && p.b < 60;
            if (yellow && y >= 100) ++lit;
            if ((p.r > 30 || p.g > 30) && y < 95) ++outside;
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(outside, 0);
}

// A renderer that keeps its picture and draws again only where the list changed shows, frame
// after frame, exactly what one drawing every frame whole shows: a small picture moving over an
// enlarged one (so part of a stretched picture is drawn again), a text fading, items going,
// staying, coming clipped. (With triangles: copies are not kept, see DrawListRenderer.h.)
class KeptPicture : public DrawListFixture {
protected:
    KeptPicture() : DrawListFixture(QuadDrawing::Triangles) {}
    DrawListRenderer kept{target.renderer, ContentDir() / "Fonts" / "DejaVuSans.ttf", {ContentDir()},
                          QuadDrawing::Triangles, true};
};

TEST_F(KeptPicture, DrawnAgainWhereItChangedIsTheWholePicture) {
    SurfaceRenderer wholeTarget{kW, kH};
    DrawListRenderer& renderer = kept;
    DrawListRenderer whole{wholeTarget.renderer, ContentDir() / "Fonts" / "DejaVuSans.ttf", {ContentDir()}, drawing,
                           false};
    DrawItem big = Picture();
    big.corners = Box(3.3f, 5.7f, 77.9f, 141.1f);
    DrawItem small = Picture();
    small.corners = Box(6.5f, 20.25f, 12, 12);
    DrawItem text;
    text.kind = engine::DrawKind::Text;
    text.corners = Box(0, 100, kW, 60);
    text.text = "Hi";
    text.fontSize = 30;
    text.alignment = engine::TextAnchor::MiddleCenter;
    std::vector<DrawItem> items = {Flat(Color{0.2f, 0.3f, 0.4f, 1}), big, small, text};
    const std::vector<std::pair<const char*, std::function<void()>>> frames = {
        {"first", [] {}},
        {"small moved over the big one", [&] { items[2].corners = Box(30.75f, 61.5f, 12, 12); }},
        {"moved again, mirrored", [&] {
             items[2].corners = Box(52.25f, 90.5f, 12, 12);
             std::swap(items[2].corners[0], items[2].corners[1]);
             std::swap(items[2].corners[2], items[2].corners[3]);
         }},
        {"text fading", [&] { items[3].color.a = 0.5f; }},
        {"nothing changed", [] {}},
        {"small gone", [&] { items.erase(items.begin() + 2); }},
        {"clipped one came", [&] {
             DrawItem clipped = Flat(Color{1, 0, 0, 0.7f});
             clipped.corners = Box(20, 20, 50, 50);
             clipped.clipped = true;
             clipped.clip = engine::Rect{35.5f, 0, 100, 45.5f};
             items.push_back(clipped);
         }},
        {"text changed", [&] { items[2].text = "Ho"; }},
    };
    for (const auto& [name, change] : frames) {
        SCOPED_TRACE(name);
        change();
        engine::DrawList list;
        list.clearColor = Color{0, 0, 0, 1};
        list.items = items;
        renderer.Draw(list, Letterbox::Fit(kW, kH));
        whole.Draw(list, Letterbox::Fit(kW, kH));
        EXPECT_EQ(PixelsDiffering(target, wholeTarget), 0);
        renderer.EndFrame();
        whole.EndFrame();
    }
}

// A picture held small is made again larger when another item shows it larger: an item that
// stayed put but was drawn from the smaller picture is drawn again, as a whole redraw draws it.
TEST_F(KeptPicture, PictureMadeAgainLargerIsDrawnAgainWhereItStayed) {
    WritePicture(dir.path() / "wide.png", 64);
    auto wide = engine::Sprite::Load("wide");
    ASSERT_TRUE(wide);
    SurfaceRenderer wholeTarget{kW, kH};
    DrawListRenderer whole{wholeTarget.renderer, ContentDir() / "Fonts" / "DejaVuSans.ttf", {ContentDir()}, drawing,
                           false};
    DrawItem still = Picture();
    still.sprite = wide;
    still.corners = Box(10, 10, 10, 10);
    DrawItem growing = still;
    growing.corners = Box(40, 100, 1, 1);
    std::vector<DrawItem> items = {Flat(Color{0.2f, 0.3f, 0.4f, 1}), still, growing};
    const std::vector<std::pair<const char*, std::function<void()>>> frames = {
        {"both small", [] {}},
        {"the other grown", [&] { items[2].corners = Box(30, 90, 45, 45); }},
        {"nothing changed", [] {}},
    };
    for (const auto& [name, change] : frames) {
        SCOPED_TRACE(name);
        change();
        engine::DrawList list;
        list.clearColor = Color{0, 0, 0, 1};
        list.items = items;
        kept.Draw(list, Letterbox::Fit(kW, kH));
        whole.Draw(list, Letterbox::Fit(kW, kH));
        kept.EndFrame();
        whole.EndFrame();
    }
    EXPECT_EQ(PixelsDiffering(target, wholeTarget), 0);
    EXPECT_GT(whole.textures().decodes(), 1) << "the picture was not made again: the case shows nothing";
}

TEST(DrawListRendererBars, BarsAreBlackAndTheCanvasHasTheClearColour) {
    for (QuadDrawing drawing : {QuadDrawing::Triangles, QuadDrawing::Copies}) {
        SCOPED_TRACE(NameOf(drawing));
        SurfaceRenderer target(200, 160);
        DrawListRenderer renderer(target.renderer, ContentDir() / "Fonts" / "DejaVuSans.ttf", {}, drawing);
        engine::DrawList list;
        list.clearColor = Color{0, 1, 0, 1};
        DrawItem everywhere;
        everywhere.kind = engine::DrawKind::Image;
        everywhere.corners = Box(-500, -500, 2000, 2000);
        everywhere.color = Color{1, 0, 0, 1};
        list.items.push_back(everywhere);
        renderer.Draw(list, Letterbox::Fit(200, 160));  // canvas 90 wide from x 55
        EXPECT_EQ(target.At(10, 80).r, 0) << "items are clipped to the canvas";
        EXPECT_EQ(target.At(10, 80).g, 0);
        EXPECT_EQ(target.At(100, 80).r, 255);
    }
}

// A copy shows at each pixel the texel under the pixel's centre, wherever the quad stands and
// whichever way it faces. (SDL's triangle fill samples up to a texel off in some directions, so
// the triangles are left out of this.)
struct PlacementCase {
    const char* name;
    std::function<void(DrawItem&)> place;  // the picture, which first covers the whole canvas
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class UprightCopies : public DrawListFixture, public testing::WithParamInterface<PlacementCase> {
protected:
    UprightCopies() : DrawListFixture(QuadDrawing::Copies) {}
};

// The colour WritePicture gives the texel at (u, v) of its 0..1 square, from the bottom-left.
RGBA PictureAt(float u, float v) {
    int column = static_cast<int>(std::floor(u * 16)), rowFromTop = static_cast<int>(std::floor((1 - v) * 16));
    if (rowFromTop >= 12) return {0, 255, 0, 255};
    return column < 8 ? RGBA{255, 0, 0, 255} : RGBA{0, 0, 255, 255};
}

TEST_P(UprightCopies, ShowTheTexelUnderEachPixelCentre) {
    DrawItem item = Picture();
    GetParam().place(item);
    Draw({item});
    const auto& c = item.corners;
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;  // screen, y up
            float s = (px - c[0].x) / (c[1].x - c[0].x), t = (py - c[0].y) / (c[3].y - c[0].y);
            RGBA want{0, 0, 0, 255};
            if (s >= 0 && s < 1 && t >= 0 && t < 1)
                want = PictureAt(item.uvMin.x + (item.uvMax.x - item.uvMin.x) * s,
                                 item.uvMin.y + (item.uvMax.y - item.uvMin.y) * t);
            RGBA got = AtScreen(x, y);
            if (got.r != want.r || got.g != want.g || got.b != want.b) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels that show another texel";
}

void PlaceAt(DrawItem& d, float x, float y, float w, float h) { d.corners = Box(x, y, w, h); }

INSTANTIATE_TEST_SUITE_P(
    Placements, UprightCopies,
    testing::Values(
        PlacementCase{"wholeCanvas", [](DrawItem&) {}},
        PlacementCase{"shrunkAtAFractionalPlace", [](DrawItem& d) { PlaceAt(d, 10.3f, 20.7f, 43.1f, 50.5f); }},
        PlacementCase{"enlargedPastTheCanvas", [](DrawItem& d) { PlaceAt(d, -20.5f, -10.5f, 140.2f, 190.7f); }},
        PlacementCase{"mirrored",
                      [](DrawItem& d) {
                          std::swap(d.corners[0], d.corners[1]);
                          std::swap(d.corners[2], d.corners[3]);
                      }},
        PlacementCase{"upsideDown",
                      [](DrawItem& d) {
                          std::swap(d.corners[0], d.corners[3]);
                          std::swap(d.corners[1], d.corners[2]);
                      }},
        PlacementCase{"turnedHalfwayRound",
                      [](DrawItem& d) { d.corners = {d.corners[2], d.corners[3], d.corners[0], d.corners[1]}; }},
        PlacementCase{"partOfThePicture",
                      [](DrawItem& d) {
                          d.uvMin = {0.25f, 0.125f};
                          d.uvMax = {0.875f, 0.75f};
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Two cameras' worth of items: the upper half cleared to green, a white quad over the whole
// screen clipped to the left half, and one clipped to nothing.
TEST_P(DrawListRendererTest, ClearsFillTheirRectangleAndClippedItemsStayInsideTheirClip) {
    DrawItem clear = Flat(Color{0, 1, 0, 0.2f});
    clear.kind = engine::DrawKind::Clear;
    clear.corners = Box(0, 80, kW, 80);
    DrawItem left = Flat(Color{1, 1, 1, 1});
    left.clipped = true;
    left.clip = {0, 0, 45, kH};
    DrawItem hidden = Flat(Color{1, 0, 0, 1});
    hidden.clipped = true;
    hidden.clip = {200, 0, 0, 0};
    Draw({Flat(Color{0, 0, 1, 1}), clear, left, hidden});
    struct Case {
        const char* where;
        int x, y;
        RGBA want;
    };
    for (const Case& c : {Case{"lower right: the first quad", 70, 40, {0, 0, 255, 255}},
                          // A clear replaces what was there and is opaque whatever its alpha.
                          Case{"upper right: the clear", 70, 120, {0, 255, 0, 255}},
                          Case{"upper left: clipped quad", 20, 120, {255, 255, 255, 255}},
                          Case{"just right of the clip", 46, 40, {0, 0, 255, 255}}}) {
        RGBA p = AtScreen(c.x, c.y);
        EXPECT_EQ((std::array{p.r, p.g, p.b}), (std::array{c.want.r, c.want.g, c.want.b})) << c.where;
    }
}

}  // namespace
