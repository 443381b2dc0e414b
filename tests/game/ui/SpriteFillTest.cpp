// Quads of every fill type of UIBasicSprite: positions, texture coordinates
// and colours, on a probe sprite whose rectangle, border and texture the test sets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/ui/UIBasicSprite.h"
#include "tests/game/ui/MeshCheck.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace sprite_test;
using engine::Rect;
using engine::Vector4;
using Type = game::UIBasicSprite::Type;
using Flip = game::UIBasicSprite::Flip;
using Dir = game::UIBasicSprite::FillDirection;
using Part = game::UIBasicSprite::AdvancedType;

// A sprite whose geometry comes from plain fields. The base class asks for rectangle, border,
// texture and alpha mode through virtual methods, so a test can change one input between two Fill
// calls without an atlas or any layout.
class ProbeSprite : public game::UIBasicSprite {
public:
    // Left, bottom, right, top: 100 x 60 centred on the origin, so the mirrored types have their
    // centre lines at x = 0 and y = 0.
    Vector4 rect{-50.f, -30.f, 50.f, 30.f};
    Vector4 borderPx{0.f};
    std::shared_ptr<engine::Texture> texture;
    bool premultiplied = false;

    Vector4 drawingDimensions() const override { return rect; }
    Vector4 border() const override { return borderPx; }
    std::shared_ptr<engine::Texture> mainTexture() const override { return texture; }
    bool premultipliedAlpha() const override { return premultiplied; }
    // Clears the changed flag, so that a later changed() reports just the setter called after it.
    void ClearChanged() { changed_ = false; }
};

// Outer texture rectangle (0.1, 0.2)-(0.5, 0.7); its corners are named
// A bottom-left, B top-left, C top-right, D bottom-right.
const Rect kOuter{0.1f, 0.2f, 0.4f, 0.5f};
// With kOuter this cuts the texture at u 0.1, 0.2, 0.4, 0.5 and v 0.2, 0.3, 0.6, 0.7. These are
// the columns and rows the nine-slice tests expect, whatever the pixel borders are.
const Rect kInner{0.2f, 0.3f, 0.2f, 0.3f};  // (0.2, 0.3)-(0.4, 0.6)
// Quads list their corners as bottom-left, top-left, top-right, bottom-right. So {A, B, C, D} is
// the plain picture, {D, C, B, A} is mirrored left to right, {B, A, D, C} top to bottom, and {C,
// D, A, B} both ways.
const Vector2 A{0.1f, 0.2f}, B{0.1f, 0.7f}, C{0.5f, 0.7f}, D{0.5f, 0.2f};
const Color kColour{0.5f, 0.6f, 0.8f, 0.5f};
// Borders left 10, bottom 6, right 14, top 8: all different, so a swap shows.
const Vector4 kBorder{10.f, 6.f, 14.f, 8.f};

// Gives every test a new 100 x 60 probe in kColour. Tests set its properties and compare the mesh
// from Build() with quads worked out by hand. The sprite is shared by all cases of one test, so a
// loop has to set every property in which its cases differ.
class SpriteFill : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = engine::GameObject::Create("Sprite");
        sprite = go->AddComponent<ProbeSprite>();
        sprite->SetDimensions(100, 60);
        sprite->SetColor(kColour);
    }
    // Fills a new mesh on each call, so the counts belong to a single Fill. The sprite also
    // remembers the outer rectangle passed here, which drawingUVs() needs later.
    Mesh Build(Rect outer = kOuter, Rect inner = kInner) {
        Mesh m;
        sprite->Fill(m.verts, m.uvs, m.cols, outer, inner);
        return m;
    }
    ProbeSprite* sprite = nullptr;
};

// ---- whole-image types (no slicing) ----

struct WholeCase {
    const char* label;
    Type type;
    Flip flip;
    Vector4 border;
    // Listed in the order the sprite emits them, because ExpectQuads compares by index.
    std::vector<Quad> quads;
};

TEST_F(SpriteFill, WholeImageTypesDrawTheirQuadsWithMirroredCoordinates) {
    const Vector4 none(0.f);
    // The picture stands upright in the top-left quarter and is mirrored across the centre lines
    // into the others. The order is top-left, bottom-left, bottom-right, top-right. With borders,
    // the sliced quarter emits top-right before bottom-right instead.
    const std::vector<Quad> quarter = {{-50, 0, 0, 30, {A, B, C, D}},
                                       {-50, -30, 0, 0, {B, A, D, C}},
                                       {0, -30, 50, 0, {C, D, A, B}},
                                       {0, 0, 50, 30, {D, C, B, A}}};
    // Left half first, then its mirror image across x = 0.
    const std::vector<Quad> ySym = {{-50, -30, 0, 30, {A, B, C, D}}, {0, -30, 50, 30, {D, C, B, A}}};
    // Top half first, then its mirror image across y = 0.
    const std::vector<Quad> xSym = {{-50, 0, 50, 30, {A, B, C, D}}, {-50, -30, 50, 0, {B, A, D, C}}};
    const WholeCase cases[] = {
        {"simple", Type::Simple, Flip::Nothing, none, {{-50, -30, 50, 30, {A, B, C, D}}}},
        {"simple flipped both ways", Type::Simple, Flip::Both, none, {{-50, -30, 50, 30, {C, D, A, B}}}},
        {"simple ignores borders", Type::Simple, Flip::Nothing, kBorder, {{-50, -30, 50, 30, {A, B, C, D}}}},
        {"sliced without borders is simple", Type::Sliced, Flip::Horizontally, none,
         {{-50, -30, 50, 30, {D, C, B, A}}}},
        {"quarter", Type::Quarter, Flip::Nothing, none, quarter},
        {"quarter ignores borders", Type::Quarter, Flip::Nothing, kBorder, quarter},
        {"quarter flipped horizontally", Type::Quarter, Flip::Horizontally, none,
         {{-50, 0, 0, 30, {D, C, B, A}},
          {-50, -30, 0, 0, {C, D, A, B}},
          {0, -30, 50, 0, {B, A, D, C}},
          {0, 0, 50, 30, {A, B, C, D}}}},
        {"y-sym", Type::Y_Sym, Flip::Nothing, none, ySym},
        {"x-sym", Type::X_Sym, Flip::Nothing, none, xSym},
        {"x-sym flipped vertically", Type::X_Sym, Flip::Vertically, none,
         {{-50, 0, 50, 30, {B, A, D, C}}, {-50, -30, 50, 0, {A, B, C, D}}}},
        {"sliced quarter without borders is quarter", Type::SlicedQuarter, Flip::Nothing, none, quarter},
        {"sliced y-sym without borders is y-sym", Type::Sliced_Y_Sym, Flip::Nothing, none, ySym},
        {"sliced x-sym without borders is x-sym", Type::Sliced_X_Sym, Flip::Nothing, none, xSym},
    };
    // Type, flip and border are set for every case, or a value from the case before would leak
    // into this one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        sprite->SetType(c.type);
        sprite->SetFlip(c.flip);
        sprite->borderPx = c.border;
        Mesh m = Build();
        ExpectQuads(m, c.quads);
        ExpectAllColours(m, kColour);
    }
}

// ---- nine-slice types with borders ----

struct SliceCase {
    const char* label;
    Type type;
    Flip flip;
    // Leaves out the middle cell of each region, so a region gives 8 quads instead of 9.
    bool centreInvisible;
    // One grid for a plain slice, two for a half-mirrored type and four for the quarter type, in
    // the order they are emitted.
    std::vector<Grid> regions;
};

TEST_F(SpriteFill, NineSliceTypesPlaceBordersAndTextureColumns) {
    // texture columns and rows as they appear left to right / bottom to top
    const float Un[4] = {0.1f, 0.2f, 0.4f, 0.5f}, Ur[4] = {0.5f, 0.4f, 0.2f, 0.1f};
    // The reversed arrays describe a mirrored picture: the position edges still rise from bottom
    // to top while v falls.
    const float Vn[4] = {0.2f, 0.3f, 0.6f, 0.7f}, Vr[4] = {0.7f, 0.6f, 0.3f, 0.2f};
    // Zips edge positions with texture edges. Plain arrays cannot be assigned as a whole, hence
    // the element-wise copy.
    auto grid = [](std::array<float, 4> x, std::array<float, 4> y, const float* u, const float* v) {
        Grid g;
        for (int k = 0; k < 4; ++k) g.X[k] = x[k], g.Y[k] = y[k], g.U[k] = u[k], g.V[k] = v[k];
        return g;
    };
    // Borders travel with the picture. Flipped horizontally, the right border of 14 lands on the
    // left, so the columns are -50, -36, 40, 50. In the y-sym type the left half has 10 at its
    // outer edge and 14 at the centre line (-50, -40, -14, 0), and the right half mirrors that (0,
    // 14, 40, 50). The vertically flipped quarter likewise has 8 at the centre line and 6 outside:
    // 0, 8, 24, 30.
    const SliceCase cases[] = {
        {"sliced", Type::Sliced, Flip::Nothing, false, {grid({-50, -40, 36, 50}, {-30, -24, 22, 30}, Un, Vn)}},
        {"sliced flipped horizontally", Type::Sliced, Flip::Horizontally, false,
         {grid({-50, -36, 40, 50}, {-30, -24, 22, 30}, Ur, Vn)}},
        {"sliced flipped vertically", Type::Sliced, Flip::Vertically, false,
         {grid({-50, -40, 36, 50}, {-30, -22, 24, 30}, Un, Vr)}},
        {"sliced flipped both ways", Type::Sliced, Flip::Both, false,
         {grid({-50, -36, 40, 50}, {-30, -22, 24, 30}, Ur, Vr)}},
        {"sliced without centre", Type::Sliced, Flip::Nothing, true,
         {grid({-50, -40, 36, 50}, {-30, -24, 22, 30}, Un, Vn)}},
        {"sliced y-sym", Type::Sliced_Y_Sym, Flip::Nothing, false,
         {grid({-50, -40, -14, 0}, {-30, -24, 22, 30}, Un, Vn), grid({0, 14, 40, 50}, {-30, -24, 22, 30}, Ur, Vn)}},
        {"sliced y-sym flipped horizontally", Type::Sliced_Y_Sym, Flip::Horizontally, false,
         {grid({-50, -36, -10, 0}, {-30, -24, 22, 30}, Ur, Vn), grid({0, 10, 36, 50}, {-30, -24, 22, 30}, Un, Vn)}},
        {"sliced y-sym without centre", Type::Sliced_Y_Sym, Flip::Nothing, true,
         {grid({-50, -40, -14, 0}, {-30, -24, 22, 30}, Un, Vn), grid({0, 14, 40, 50}, {-30, -24, 22, 30}, Ur, Vn)}},
        {"sliced x-sym", Type::Sliced_X_Sym, Flip::Nothing, false,
         {grid({-50, -40, 36, 50}, {0, 6, 22, 30}, Un, Vn), grid({-50, -40, 36, 50}, {-30, -22, -6, 0}, Un, Vr)}},
        {"sliced quarter", Type::SlicedQuarter, Flip::Nothing, false,
         {grid({-50, -40, -14, 0}, {0, 6, 22, 30}, Un, Vn), grid({-50, -40, -14, 0}, {-30, -22, -6, 0}, Un, Vr),
          grid({0, 14, 40, 50}, {0, 6, 22, 30}, Ur, Vn), grid({0, 14, 40, 50}, {-30, -22, -6, 0}, Ur, Vr)}},
        {"sliced quarter flipped vertically", Type::SlicedQuarter, Flip::Vertically, false,
         {grid({-50, -40, -14, 0}, {0, 8, 24, 30}, Un, Vr), grid({-50, -40, -14, 0}, {-30, -24, -8, 0}, Un, Vn),
          grid({0, 14, 40, 50}, {0, 8, 24, 30}, Ur, Vr), grid({0, 14, 40, 50}, {-30, -24, -8, 0}, Ur, Vn)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        sprite->SetType(c.type);
        sprite->SetFlip(c.flip);
        // Set in both directions, so that a case without a centre does not hide the centre of the
        // next one.
        sprite->centerType = c.centreInvisible ? Part::Invisible : Part::Sliced;
        sprite->borderPx = kBorder;
        std::vector<Quad> expected;
        // Appends the regions one after another, which fixes the order of the regions as well as
        // that of the cells inside them.
        for (const auto& g : c.regions) AppendGrid(expected, g, c.centreInvisible);
        Mesh m = Build();
        ExpectQuads(m, expected);
        ExpectAllColours(m, kColour);
    }
}

// ---- gradients ----

struct GradientCase {
    const char* label;
    Type type;
    Vector4 border;
    // False sets white at the top and 0.7 grey at the bottom; true sets the two colours that tint
    // every channel differently or leave it alone.
    bool customGradient;
    // colour of vertex rows 0..3 (bottom to top of the slice grid); empty: plain colour
    std::vector<Color> rows;
    // Set where the type draws a single quad: it takes one colour for both lower corners and one
    // for both upper corners, with no blend by the borders.
    bool simpleRows;  // one quad using rows 1, 2, 2, 1
};

TEST_F(SpriteFill, GradientsColourRowsByTheBorders) {
    // kColour times the gradient: custom top (1, 0.5, 1, 1), bottom (0.5, 1, 0.25, 0.8)
    const Color bottom{0.25f, 0.6f, 0.2f, 0.4f}, top{0.5f, 0.3f, 0.8f, 0.5f};
    // lerp(bottom, top, 6 / 60) and lerp(top, bottom, 8 / 60) before the colour
    const Color row1{0.275f, 0.57f, 0.26f, 0.41f}, row2{0.46667f, 0.34f, 0.72f, 0.48667f};
    // the default gradient: white at the top, 0.7 grey at the bottom
    const Color defBottom{0.35f, 0.42f, 0.56f, 0.5f};
    const Vector4 none(0.f);
    // The gradient is multiplied into kColour: the bottom red is 0.5 x 0.5 = 0.25. With borders,
    // the inner rows are blended by border over the full height of 60: row 1 red is (0.5 + 0.5 x 6
    // / 60) x 0.5 = 0.275. The fraction stays 6 / 60 and 8 / 60 for regions only 30 high, and also
    // for the lower region of the mirrored types, where the borders of 6 and 8 have changed
    // places.
    const GradientCase cases[] = {
        {"simple, default gradient", Type::Simple, none, false, {defBottom, defBottom, kColour, kColour}, true},
        {"simple", Type::Simple, none, true, {bottom, bottom, top, top}, true},
        {"simple with borders keeps the two-tone rule", Type::Simple, kBorder, true, {bottom, bottom, top, top},
         true},
        {"sliced without borders", Type::Sliced, none, true, {bottom, bottom, top, top}, true},
        {"sliced", Type::Sliced, kBorder, true, {bottom, row1, row2, top}, false},
        {"sliced quarter: every region its own gradient", Type::SlicedQuarter, kBorder, true,
         {bottom, row1, row2, top}, false},
        {"sliced y-sym", Type::Sliced_Y_Sym, kBorder, true, {bottom, row1, row2, top}, false},
        {"sliced x-sym", Type::Sliced_X_Sym, kBorder, true, {bottom, row1, row2, top}, false},
        {"quarter: no effect", Type::Quarter, kBorder, true, {}, false},
        {"y-sym: no effect", Type::Y_Sym, none, true, {}, false},
        {"x-sym: no effect", Type::X_Sym, none, true, {}, false},
        {"filled: no effect", Type::Filled, none, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        sprite->SetType(c.type);
        sprite->borderPx = c.border;
        // Switched on for every case, so the "no effect" types really are asked for a gradient and
        // must ignore it.
        sprite->SetApplyGradient(true);
        if (c.customGradient) sprite->SetGradient(Color(1.f, 0.5f, 1.f, 1.f), Color(0.5f, 1.f, 0.25f, 0.8f));
        else sprite->SetGradient(Color(1.f, 1.f, 1.f, 1.f), Color(0.7f, 0.7f, 0.7f, 1.f));
        Mesh m = Build();
        // Without this an empty mesh would pass, since the loops below would have nothing to
        // compare.
        ASSERT_GT(m.quadCount(), 0u);
        ASSERT_EQ(m.cols.size(), m.verts.size());
        if (c.rows.empty()) {
            ExpectAllColours(m, kColour);
            continue;
        }
        // The row of a cell comes from its index within its region: quad 13 is cell 4 of the
        // second region, and 4 % 3 = 1 is the middle row. A single quad is treated as that middle
        // row, which gives it rows 1 and 2.
        for (size_t q = 0; q < m.quadCount(); ++q) {
            // grids are emitted column by column, each column bottom to top
            int j = c.simpleRows ? 1 : (int)(q % 9) % 3;
            // Corners run bottom-left, top-left, top-right, bottom-right, so the first and last
            // take the lower row's colour and the middle two the upper one's.
            int rowOf[4] = {j, j + 1, j + 1, j};
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(Near(m.cols[q * 4 + k], c.rows[rowOf[k]]))
                    << "quad " << q << " corner " << k << ": " << Str(m.cols[q * 4 + k]) << ", expected "
                    << Str(c.rows[rowOf[k]]);
        }
    }
}

// ---- filled ----

struct FilledCase {
    const char* label;
    Dir direction;
    float amount;
    // Keeps the opposite end for a straight cut and turns the other way round for a radial one.
    // The filled share stays the same.
    bool invert;
    Flip flip;
    std::vector<Vector2> pos;  // every vertex, four per quad
    // Must match pos in length; both are empty where nothing is drawn.
    std::vector<Vector2> uv;
};

TEST_F(SpriteFill, FilledCutsLinearlyAndRadially) {
    // Radial cuts take their angle in a unit square, not in pixels. A quarter of 90 degrees is
    // 22.5, whose tangent is 0.41421: the cut meets the right edge at -30 + 0.41421 x 60 = -5.1472
    // and v = 0.2 + 0.41421 x 0.5 = 0.40711. A cut piece remains a quad of four vertices with two
    // of them in one place, so it shows as a triangle.
    const FilledCase cases[] = {
        {"horizontal keeps the left end", Dir::Horizontal, 0.25f, false, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {-25, 30}, {-25, -30}}, {A, B, {0.2f, 0.7f}, {0.2f, 0.2f}}},
        {"horizontal inverted keeps the right end", Dir::Horizontal, 0.25f, true, Flip::Nothing,
         {{25, -30}, {25, 30}, {50, 30}, {50, -30}}, {{0.4f, 0.2f}, {0.4f, 0.7f}, C, D}},
        {"horizontal on a flipped image", Dir::Horizontal, 0.25f, false, Flip::Horizontally,
         {{-50, -30}, {-50, 30}, {-25, 30}, {-25, -30}}, {D, C, {0.4f, 0.7f}, {0.4f, 0.2f}}},
        {"horizontal at the threshold still draws", Dir::Horizontal, 0.001f, false, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {-49.9f, 30}, {-49.9f, -30}}, {A, B, {0.1004f, 0.7f}, {0.1004f, 0.2f}}},
        {"vertical keeps the bottom", Dir::Vertical, 0.5f, false, Flip::Nothing,
         {{-50, -30}, {-50, 0}, {50, 0}, {50, -30}}, {A, {0.1f, 0.45f}, {0.5f, 0.45f}, D}},
        {"vertical inverted keeps the top", Dir::Vertical, 0.5f, true, Flip::Nothing,
         {{-50, 0}, {-50, 30}, {50, 30}, {50, 0}}, {{0.1f, 0.45f}, B, C, {0.5f, 0.45f}}},
        {"horizontal nearly empty draws nothing", Dir::Horizontal, 0.0005f, false, Flip::Nothing, {}, {}},
        {"radial 360 nearly empty draws nothing", Dir::Radial360, 0.0005f, false, Flip::Nothing, {}, {}},
        {"radial 90 full", Dir::Radial90, 1.f, false, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {50, 30}, {50, -30}}, {A, B, C, D}},
        {"radial 90 quarter", Dir::Radial90, 0.25f, false, Flip::Nothing,
         {{-50, -30}, {50, -5.1472f}, {50, -5.1472f}, {50, -30}}, {A, {0.5f, 0.40711f}, {0.5f, 0.40711f}, D}},
        {"radial 90 quarter inverted", Dir::Radial90, 0.25f, true, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {-8.5786f, 30}, {-8.5786f, 30}}, {A, B, {0.26569f, 0.7f}, {0.26569f, 0.7f}}},
        {"radial 180 half: the left half", Dir::Radial180, 0.5f, false, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {0, 30}, {0, -30}}, {A, B, {0.3f, 0.7f}, {0.3f, 0.2f}}},
        {"radial 180 at 0.2: a wedge of the left half", Dir::Radial180, 0.2f, false, Flip::Nothing,
         {{-50, -30}, {-50, 13.592f}, {-50, 13.592f}, {0, -30}}, {A, {0.1f, 0.56327f}, {0.1f, 0.56327f}, {0.3f, 0.2f}}},
        {"radial 180 three quarters", Dir::Radial180, 0.75f, false, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {0, 30}, {0, -30}, {0, -30}, {0, 30}, {50, 30}, {50, 30}},
         {A, B, {0.3f, 0.7f}, {0.3f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.7f}, C, C}},
        {"radial 180 three quarters inverted", Dir::Radial180, 0.75f, true, Flip::Nothing,
         {{-50, 30}, {-50, 30}, {0, 30}, {0, -30}, {0, -30}, {0, 30}, {50, 30}, {50, -30}},
         {B, B, {0.3f, 0.7f}, {0.3f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.7f}, C, D}},
        {"radial 360 quarter: the top-left quarter whole", Dir::Radial360, 0.25f, false, Flip::Nothing,
         {{-50, 0}, {-50, 30}, {0, 30}, {0, 0}}, {{0.1f, 0.45f}, B, {0.3f, 0.7f}, {0.3f, 0.45f}}},
        {"radial 360 quarter inverted: the top-right quarter", Dir::Radial360, 0.25f, true, Flip::Nothing,
         {{0, 0}, {0, 30}, {50, 30}, {50, 0}}, {{0.3f, 0.45f}, {0.3f, 0.7f}, C, {0.5f, 0.45f}}},
        {"radial 360 at 0.6", Dir::Radial360, 0.6f, false, Flip::Nothing,
         {{-50, -30}, {-50, 0}, {0, 0}, {0, -30},                     // bottom-left, whole
          {-50, 0}, {-50, 30}, {0, 30}, {0, 0},                       // top-left, whole
          {0, -30}, {0, 0}, {36.327f, -30}, {36.327f, -30}},          // bottom-right, cut
         {A, {0.1f, 0.45f}, {0.3f, 0.45f}, {0.3f, 0.2f},
          {0.1f, 0.45f}, B, {0.3f, 0.7f}, {0.3f, 0.45f},
          {0.3f, 0.2f}, {0.3f, 0.45f}, {0.44531f, 0.2f}, {0.44531f, 0.2f}}},
        {"radial 360 at 0.6 inverted", Dir::Radial360, 0.6f, true, Flip::Nothing,
         {{-36.327f, -30}, {-36.327f, -30}, {0, 0}, {0, -30},        // bottom-left, cut
          {0, 0}, {0, 30}, {50, 30}, {50, 0},                         // top-right, whole
          {0, -30}, {0, 0}, {50, 0}, {50, -30}},                      // bottom-right, whole
         {{0.15469f, 0.2f}, {0.15469f, 0.2f}, {0.3f, 0.45f}, {0.3f, 0.2f},
          {0.3f, 0.45f}, {0.3f, 0.7f}, C, {0.5f, 0.45f},
          {0.3f, 0.2f}, {0.3f, 0.45f}, {0.5f, 0.45f}, D}},
        {"radial 360 full is one quad", Dir::Radial360, 1.f, false, Flip::Nothing,
         {{-50, -30}, {-50, 30}, {50, 30}, {50, -30}}, {A, B, C, D}},
    };
    // Radial 180 splits the picture into two halves that turn about the bottom centre, radial 360
    // into four quarters about the middle. At 0.6 of 360 that is 0.6 x 4 = 2.4 quarters: top-left
    // and bottom-left whole, bottom-right at 0.4. Its cut is at 36 degrees, tangent 0.72654, so x
    // = 50 x 0.72654 = 36.327. Quads are emitted by column from the bottom up, not in the order in
    // which they fill.
    sprite->SetType(Type::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        sprite->SetFillDirection(c.direction);
        sprite->SetFillAmount(c.amount);
        sprite->SetInvert(c.invert);
        sprite->SetFlip(c.flip);
        Mesh m = Build();
        // Compares vertex by vertex, as a cut quad is no rectangle. The count is checked first, so
        // a case with empty lists demands an empty mesh.
        ExpectVertices(m, c.pos, c.uv);
        ExpectAllColours(m, kColour);
    }
}

// ---- tiled and advanced ----

struct TiledCase {
    const char* label;
    bool hasTexture;
    // The part of the texture that makes one tile. Its size on screen is this rectangle times the
    // texture's size in pixels.
    Rect inner;
    Flip flip;
    std::vector<Quad> quads;
};

// Tiles start at the bottom-left corner, run to the right and then up. A tile that would pass the
// right or top edge is cut there, and its texture coordinates are cut by the same share.
TEST_F(SpriteFill, TiledLaysTilesRowByRowAndCutsTheLastOnes) {
    const Rect tile16{0.25f, 0.25f, 0.5f, 0.5f};  // 16 x 16 pixels of a 32 x 32 picture
    // A width of 40 takes tiles of 16, 16 and 8, a height of 20 takes 16 and 4. The last column
    // therefore ends at u = 0.25 + 0.5 x 8 / 16 = 0.5 and the top row at v = 0.25 + 0.5 x 4 / 16 =
    // 0.375. Flipped, the coordinates start from 0.75 and are cut back to 0.5 and 0.625. The thin
    // tile is 0.05 x 32 = 1.6 pixels wide, under the limit of 2.
    const TiledCase cases[] = {
        {"16 pixel tiles over 40 x 20",
         true,
         tile16,
         Flip::Nothing,
         {{-20, -10, -4, 6, {{.25f, .25f}, {.25f, .75f}, {.75f, .75f}, {.75f, .25f}}},
          {-4, -10, 12, 6, {{.25f, .25f}, {.25f, .75f}, {.75f, .75f}, {.75f, .25f}}},
          {12, -10, 20, 6, {{.25f, .25f}, {.25f, .75f}, {.5f, .75f}, {.5f, .25f}}},
          {-20, 6, -4, 10, {{.25f, .25f}, {.25f, .375f}, {.75f, .375f}, {.75f, .25f}}},
          {-4, 6, 12, 10, {{.25f, .25f}, {.25f, .375f}, {.75f, .375f}, {.75f, .25f}}},
          {12, 6, 20, 10, {{.25f, .25f}, {.25f, .375f}, {.5f, .375f}, {.5f, .25f}}}}},
        {"flipped both ways",
         true,
         tile16,
         Flip::Both,
         {{-20, -10, -4, 6, {{.75f, .75f}, {.75f, .25f}, {.25f, .25f}, {.25f, .75f}}},
          {-4, -10, 12, 6, {{.75f, .75f}, {.75f, .25f}, {.25f, .25f}, {.25f, .75f}}},
          {12, -10, 20, 6, {{.75f, .75f}, {.75f, .25f}, {.5f, .25f}, {.5f, .75f}}},
          {-20, 6, -4, 10, {{.75f, .75f}, {.75f, .625f}, {.25f, .625f}, {.25f, .75f}}},
          {-4, 6, 12, 10, {{.75f, .75f}, {.75f, .625f}, {.25f, .625f}, {.25f, .75f}}},
          {12, 6, 20, 10, {{.75f, .75f}, {.75f, .625f}, {.5f, .625f}, {.5f, .75f}}}}},
        {"tile under 2 pixels draws nothing", true, {0.25f, 0.25f, 0.05f, 0.5f}, Flip::Nothing, {}},
        {"zero-size tile draws nothing", true, {0.5f, 0.5f, 0.f, 0.f}, Flip::Nothing, {}},
        {"no texture draws nothing", false, tile16, Flip::Nothing, {}},
    };
    sprite->SetType(Type::Tiled);
    sprite->rect = {-20.f, -10.f, 20.f, 10.f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The tile size in pixels depends on the texture, so without one there is nothing to
        // measure tiles by.
        sprite->texture = c.hasTexture ? engine::Texture::Create(32, 32) : nullptr;
        sprite->SetFlip(c.flip);
        // The outer rectangle is the whole picture; the expected tiles take their coordinates from
        // the inner one alone.
        Mesh m = Build({0.f, 0.f, 1.f, 1.f}, c.inner);
        ExpectQuads(m, c.quads);
        ExpectAllColours(m, kColour);
    }
}

struct AdvancedCase {
    const char* label;
    bool hasTexture;
    Vector4 border;
    // Column by column and bottom to top within a column. A tiled part puts all its tiles at its
    // own place in that order, and an invisible part leaves no gap.
    std::vector<Quad> quads;
};

TEST_F(SpriteFill, AdvancedDrawsEachPartByItsType) {
    // 32 x 32 picture, inner part 16 x 16 in its middle, borders of 8
    const Vector4 b8(8.f);
    // Builds an unmirrored quad from two opposite corners in position and in texture.
    auto q = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        return Quad{x0, y0, x1, y1, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}};
    };
    // Borders of 8 leave a centre of 32 x 24. Tiles of 16 x 16 give two columns, with one full row
    // and one row of 8 whose v stops halfway, at 0.5. The bottom edge uses the same tile size: its
    // strip is 8 high, half a tile, so v runs over half of 0 to 0.25 and ends at 0.125. Sliced
    // edges stretch over their whole length as one quad.
    const AdvancedCase cases[] = {
        {"parts by type",
         true,
         b8,
         {q(0, 0, 8, 8, 0, 0, .25f, .25f),                                                   // corner
          q(0, 32, 8, 40, 0, .75f, .25f, 1),                                                 // corner (left hidden)
          q(8, 0, 24, 8, .25f, 0, .75f, .125f), q(24, 0, 40, 8, .25f, 0, .75f, .125f),       // bottom, tiled
          q(8, 8, 24, 24, .25f, .25f, .75f, .75f), q(24, 8, 40, 24, .25f, .25f, .75f, .75f), // centre, tiled
          q(8, 24, 24, 32, .25f, .25f, .75f, .5f), q(24, 24, 40, 32, .25f, .25f, .75f, .5f),
          q(8, 32, 40, 40, .25f, .75f, .75f, 1),                                             // top, sliced
          q(40, 0, 48, 8, .75f, 0, 1, .25f),                                                 // corner
          q(40, 8, 48, 32, .75f, .25f, 1, .75f),                                             // right, sliced
          q(40, 32, 48, 40, .75f, .75f, 1, 1)}},                                             // corner
        {"without borders it is simple", true, Vector4(0.f), {q(0, 0, 48, 40, 0, 0, 1, 1)}},
        {"without a texture nothing", false, b8, {}},
    };
    sprite->SetType(Type::Advanced);
    sprite->rect = {0.f, 0.f, 48.f, 40.f};
    // The five parts mix all three modes used here, so a part that read a neighbour's setting
    // would change the quads.
    sprite->centerType = Part::Tiled;
    sprite->leftType = Part::Invisible;
    sprite->rightType = Part::Sliced;
    sprite->bottomType = Part::Tiled;
    sprite->topType = Part::Sliced;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        sprite->texture = c.hasTexture ? engine::Texture::Create(32, 32) : nullptr;
        // With all borders at zero the part types no longer matter, and the whole picture is drawn
        // as one quad.
        sprite->borderPx = c.border;
        Mesh m = Build({0.f, 0.f, 1.f, 1.f}, {0.25f, 0.25f, 0.5f, 0.5f});
        ExpectQuads(m, c.quads);
        ExpectAllColours(m, kColour);
    }
}

// A tile of no size would not move the tiling loop forward, so this test guards against a Fill
// that does not return.
TEST_F(SpriteFill, AdvancedWithAZeroSizeTileStillEnds) {
    // the inner part has no size: tiles fall back to one unit
    sprite->SetType(Type::Advanced);
    sprite->centerType = Part::Tiled;
    // 20 less two borders of 8 leaves a centre of 4 x 4, small enough to count its unit tiles.
    sprite->rect = {0.f, 0.f, 20.f, 20.f};
    sprite->borderPx = Vector4(8.f);
    sprite->texture = engine::Texture::Create(32, 32);
    Mesh m = Build({0.f, 0.f, 1.f, 1.f}, {0.5f, 0.5f, 0.f, 0.f});
    // The edge types are left at their defaults, which give one quad for each edge.
    ASSERT_EQ(m.quadCount(), 4u + 4u + 16u);  // corners, sliced edges, 4 x 4 unit tiles
    // column 0 (3 quads) and the bottom edge come first
    EXPECT_TRUE(Near(Vector2(m.verts[16].x, m.verts[16].y), {8.f, 8.f}));  // first centre tile
    // Vertex 18 is the top-right corner of the quad that starts at vertex 16, so the two checks
    // together show a tile one unit wide and high.
    EXPECT_TRUE(Near(Vector2(m.verts[18].x, m.verts[18].y), {9.f, 9.f}));
}

// ---- the edge cases of the mirrored types ----

TEST_F(SpriteFill, QuarterOf100x60MirrorsAcrossTheCentreLines) {
    sprite->SetType(Type::Quarter);
    Mesh m = Build();
    ASSERT_EQ(m.quadCount(), 4u);
    // Corner 2 is diagonally opposite corner 0, so their difference is the quad's size: half of
    // 100 by half of 60.
    for (size_t q = 0; q < 4; ++q) {
        EXPECT_FLOAT_EQ(m.verts[q * 4 + 2].x - m.verts[q * 4].x, 50.f);
        EXPECT_FLOAT_EQ(m.verts[q * 4 + 2].y - m.verts[q * 4].y, 30.f);
    }
    // a vertex and its mirror image in the top-left quad show the same texel
    for (size_t i = 0; i < 16; ++i) {
        // Folds the vertex into the top-left quarter, where x is not positive and y not negative:
        // (50, -30) becomes (-50, 30). This works because the rectangle is centred on the origin.
        Vector2 p(std::fabs(m.verts[i].x) * -1.f, std::fabs(m.verts[i].y));
        bool found = false;
        // Vertices 0 to 3 are the top-left quad, which is emitted first.
        for (int k = 0; k < 4; ++k)
            if (Near(Vector2(m.verts[k].x, m.verts[k].y), p)) {
                EXPECT_TRUE(Near(m.uvs[i], m.uvs[k])) << "vertex " << i;
                found = true;
            }
        // A vertex that folds onto no corner would otherwise skip the texture check without a
        // failure.
        EXPECT_TRUE(found) << "vertex " << i;
    }
}

TEST_F(SpriteFill, SlicedQuarterWithoutBordersIsExactlyQuarter) {
    sprite->SetType(Type::Quarter);
    Mesh quarter = Build();
    sprite->SetType(Type::SlicedQuarter);
    Mesh sliced = Build();
    // Compared exactly, without a tolerance: with no borders the two types must give the same
    // numbers in the same order.
    EXPECT_EQ(sliced.verts, quarter.verts);
    EXPECT_EQ(sliced.uvs, quarter.uvs);
    EXPECT_EQ(sliced.cols, quarter.cols);
}

TEST_F(SpriteFill, SlicedQuarterTopLeftRegionHasItsBordersAtTheOuterEdges) {
    sprite->SetType(Type::SlicedQuarter);
    // Not centred on the origin, so the centre line at x = 60 has to come from the rectangle and
    // not from zero.
    sprite->rect = {10.f, 0.f, 110.f, 60.f};  // x0 = 10, hw = 50
    sprite->borderPx = Vector4(10.f);
    Mesh m = Build();
    // Four regions of nine cells each.
    ASSERT_EQ(m.quadCount(), 36u);
    const float edges[4] = {10.f, 20.f, 50.f, 60.f};  // x0, x0 + 10, x0 + hw - 10, x0 + hw
    // The first nine quads are the top-left region. Cells run up each column, so cell / 3 is the
    // column: cell 5 lies in column 1, from 20 to 50.
    for (int cell = 0; cell < 9; ++cell) {
        int i = cell / 3;
        EXPECT_FLOAT_EQ(m.verts[cell * 4].x, edges[i]) << "cell " << cell;
        EXPECT_FLOAT_EQ(m.verts[cell * 4 + 2].x, edges[i + 1]) << "cell " << cell;
    }
}

TEST_F(SpriteFill, SlicedYSymFlippedKeepsRightBordersButReversesTheirTexture) {
    sprite->SetType(Type::Sliced_Y_Sym);
    // Left and right borders are equal, so the flip moves no vertex and only the texture can
    // differ. With 10 and 14 the column edges would move as well.
    sprite->borderPx = {10.f, 6.f, 10.f, 8.f};
    Mesh plain = Build();
    sprite->SetFlip(Flip::Horizontally);
    Mesh flipped = Build();
    ASSERT_EQ(plain.quadCount(), 18u);
    ASSERT_EQ(flipped.quadCount(), 18u);
    // The left region fills quads 0 to 8, so the right one starts at vertex 36.
    for (size_t v = 9 * 4; v < 18 * 4; ++v) {  // the right half
        EXPECT_EQ(flipped.verts[v], plain.verts[v]) << "vertex " << v;
        // reversed columns: 0.1 <-> 0.5 and 0.2 <-> 0.4
        EXPECT_NEAR(flipped.uvs[v].x, 0.6f - plain.uvs[v].x, kEps) << "vertex " << v;
        // A horizontal flip must leave v alone.
        EXPECT_NEAR(flipped.uvs[v].y, plain.uvs[v].y, kEps) << "vertex " << v;
    }
}

// ---- properties ----

TEST_F(SpriteFill, MinimumSizeCountsBordersOnlyForSlicedAndAdvanced) {
    struct Case {
        Type type;
        Vector4 border;
        int w, h;  // before the widget's own minimum
    };
    // Opposite borders are added, rounded to a whole number and then raised to an even one: 10 +
    // 13 = 23 gives 24, 10.6 gives 11 and then 12, and 0.2 + 0.2 rounds to 0. The mirrored and
    // tiled types add nothing for their borders.
    const Case cases[] = {
        {Type::Sliced, {10.f, 6.f, 13.f, 8.f}, 24, 14},    // 23 is raised to even
        {Type::Advanced, {10.f, 6.f, 13.f, 8.f}, 24, 14},
        {Type::Sliced, {10.6f, 0.f, 0.f, 0.f}, 12, 0},      // rounds to 11, then even
        {Type::Sliced, {0.2f, 0.f, 0.2f, 0.f}, 0, 0},
        {Type::Simple, {10.f, 6.f, 13.f, 8.f}, 0, 0},
        {Type::SlicedQuarter, {10.f, 6.f, 13.f, 8.f}, 0, 0},
        {Type::Tiled, {10.f, 6.f, 13.f, 8.f}, 0, 0},
    };
    // The qualified calls bypass the sprite's overrides and give the plain widget's minimum, below
    // which the result may not fall.
    const int baseW = sprite->engine::UIWidget::minWidth(), baseH = sprite->engine::UIWidget::minHeight();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        sprite->SetType(c.type);
        sprite->borderPx = c.border;
        EXPECT_EQ(sprite->minWidth(), std::max(baseW, c.w));
        EXPECT_EQ(sprite->minHeight(), std::max(baseH, c.h));
    }
}

// The four values are the texture coordinates at the left, bottom, right and top edges as drawn. A
// horizontal flip swaps the first with the third, a vertical one the second with the fourth.
TEST_F(SpriteFill, DrawingUVsFollowTheFlip) {
    struct Case {
        Flip flip;
        Vector4 uv;
    };
    const Case cases[] = {{Flip::Nothing, {0.1f, 0.2f, 0.5f, 0.7f}},
                          {Flip::Horizontally, {0.5f, 0.2f, 0.1f, 0.7f}},
                          {Flip::Vertically, {0.1f, 0.7f, 0.5f, 0.2f}},
                          {Flip::Both, {0.5f, 0.7f, 0.1f, 0.2f}}};
    Build();  // stores the outer rectangle
    // The mesh is not built again: the flip is applied when drawingUVs() is called, to the
    // rectangle already stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flip));
        sprite->SetFlip(c.flip);
        Vector4 u = sprite->drawingUVs();
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(u[k], c.uv[k], kEps) << k;
    }
}

TEST_F(SpriteFill, HasBorderWhenAnySideIsNotZero) {
    // The negative border is here because the rule is "not zero", not "greater than zero".
    const std::pair<Vector4, bool> cases[] = {{Vector4(0.f), false},
                                              {{0.f, 0.f, 0.f, 1.f}, true},
                                              {{0.f, 0.5f, 0.f, 0.f}, true},
                                              {{-1.f, 0.f, 0.f, 0.f}, true}};
    for (const auto& [b, expected] : cases) {
        sprite->borderPx = b;
        EXPECT_EQ(sprite->hasBorder(), expected) << b.x << " " << b.y << " " << b.z << " " << b.w;
    }
}

TEST_F(SpriteFill, SettersMarkForRebuildOnlyOnChange) {
    struct Case {
        const char* label;
        std::function<void(ProbeSprite&)> set;
        bool changes;
    };
    // The "same" cases also pin the defaults of a new sprite: Simple, no flip, Radial360, not
    // inverted, amount 1. An amount of 1.5 has to be clamped before it is compared, or it would
    // cause a rebuild for nothing.
    const Case cases[] = {
        {"same type", [](ProbeSprite& s) { s.SetType(Type::Simple); }, false},
        {"new type", [](ProbeSprite& s) { s.SetType(Type::Quarter); }, true},
        {"same flip", [](ProbeSprite& s) { s.SetFlip(Flip::Nothing); }, false},
        {"new flip", [](ProbeSprite& s) { s.SetFlip(Flip::Both); }, true},
        {"same direction", [](ProbeSprite& s) { s.SetFillDirection(Dir::Radial360); }, false},
        {"new direction", [](ProbeSprite& s) { s.SetFillDirection(Dir::Vertical); }, true},
        {"same invert", [](ProbeSprite& s) { s.SetInvert(false); }, false},
        {"new invert", [](ProbeSprite& s) { s.SetInvert(true); }, true},
        {"same amount", [](ProbeSprite& s) { s.SetFillAmount(1.f); }, false},
        {"amount above 1 clamps to the same", [](ProbeSprite& s) { s.SetFillAmount(1.5f); }, false},
        {"new amount", [](ProbeSprite& s) { s.SetFillAmount(0.5f); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new sprite for each case, because the "same" cases hold only against untouched
        // defaults.
        auto* go = engine::GameObject::Create(c.label);
        auto* s = go->AddComponent<ProbeSprite>();
        // Creating the component may already have marked it as changed, which would hide what the
        // setter does.
        s->ClearChanged();
        c.set(*s);
        EXPECT_EQ(s->changed(), c.changes);
    }
}

TEST_F(SpriteFill, FillAmountIsKeptInRange) {
    // NaN compares false with every number, so a plain range check could let it through; it must
    // end as 0.
    const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.379f, 0.379f}, {2.f, 1.f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (const auto& [in, out] : cases) {
        // A starting value that is none of the expected results, so an ignored call cannot pass
        // for a clamped one.
        sprite->SetFillAmount(0.25f);
        sprite->SetFillAmount(in);
        EXPECT_EQ(sprite->fillAmount(), out) << in;
    }
}

TEST_F(SpriteFill, DrawingColourCarriesTheFinalAlpha) {
    Color c = sprite->drawingColor();
    // The colour channels stay as set and alpha is the widget's final one.
    EXPECT_TRUE(Near(c, {kColour.r, kColour.g, kColour.b, sprite->finalAlpha()})) << Str(c);
    // In this mode red, green and blue are multiplied by the final alpha, while alpha itself is
    // not multiplied a second time.
    sprite->premultiplied = true;
    float a = sprite->finalAlpha();
    c = sprite->drawingColor();
    EXPECT_TRUE(Near(c, {kColour.r * a, kColour.g * a, kColour.b * a, a})) << Str(c);
}

}  // namespace
