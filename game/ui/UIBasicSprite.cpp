// Quad generation of interface images. Every quad is appended as (left,
// bottom), (left, top), (right, top), (right, bottom), with texture
// coordinates and colours in the same corner order.
#include "game/ui/UIBasicSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"

namespace game {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Builds the vertices, texture coordinates and colours of an interface image. Fill stores the two
// UV rectangles, works out the drawing rectangle, UVs and colour, and picks one builder by mType;
// the sliced builders then cut the area along a shared grid, while the filled one trims or cuts
// quads. The scratch arrays here are static, so all sprites share them: a builder must fill them
// before it reads them, and two sprites must not be built at the same time. Changes to the
// settings end in MarkAsChanged.
Vector2 UIBasicSprite::mTempPos[4];
// The meaning of an entry depends on the builder. For sliced types entry i holds the x of column
// line i and the y of row line i; for filled types the four entries are real corners.
Vector2 UIBasicSprite::mTempUVs[4];

namespace {

// t is not clamped, and b may be smaller than a, which is what happens with flipped UVs.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

}  // namespace

void UIBasicSprite::LogOnce(const std::string& message) { engine::ui_detail::LogOnce(message); }

std::string UIBasicSprite::Describe() const {
    return engine::ui_detail::Describe(this, className().empty() ? "UIBasicSprite" : className().c_str());
}

// The mirrored types show the picture more than once, so their natural size is a multiple of it: a
// 50 by 30 picture at pixelSize 1 gives 100 by 60 for Quarter, 100 by 30 for Y_Sym and 50 by 60
// for X_Sym. Types not listed keep their present size.
void UIBasicSprite::MakePixelPerfectFor(Vector2 imagePixels) {
    Vector2 size = imagePixels * pixelSize();
    switch (mType) {
        case Type::Simple:
        case Type::Filled: break;
        case Type::Quarter: size *= 2.f; break;
        case Type::Y_Sym: size.x *= 2.f; break;
        case Type::X_Sym: size.y *= 2.f; break;
        default: return;
    }
    int w = std::max(minWidth(), (int)std::lround(size.x));
    int h = std::max(minHeight(), (int)std::lround(size.y));
    SetDimensions(w, h);
}

// ---- properties ----

void UIBasicSprite::SetType(Type t) {
    // Setting the value already held returns early, so it does not mark the widget as changed. The
    // other setters follow the same rule.
    if (mType == t) return;
    mType = t;
    MarkAsChanged();
}

void UIBasicSprite::SetFlip(Flip f) {
    if (mFlip == f) return;
    mFlip = f;
    MarkAsChanged();
}

void UIBasicSprite::SetFillDirection(FillDirection d) {
    if (mFillDirection == d) return;
    mFillDirection = d;
    MarkAsChanged();
}

void UIBasicSprite::SetFillAmount(float amount) {
    // A NaN would pass every "< 0.001" test and poison the radial cut.
    float v = std::isnan(amount) ? 0.f : engine::math::Clamp01(amount);
    // Compared after clamping, so asking for 1.5 on a full sprite counts as no change.
    if (mFillAmount == v) return;
    mFillAmount = v;
    MarkAsChanged();
}

void UIBasicSprite::SetInvert(bool invert) {
    if (mInvert == invert) return;
    mInvert = invert;
    MarkAsChanged();
}

void UIBasicSprite::SetApplyGradient(bool on) {
    if (mApplyGradient == on) return;
    mApplyGradient = on;
    MarkAsChanged();
}

void UIBasicSprite::SetGradient(Color top, Color bottom) {
    if (mGradientTop == top && mGradientBottom == bottom) return;
    mGradientTop = top;
    mGradientBottom = bottom;
    MarkAsChanged();
}

// The left and right borders must fit side by side, or the column lines of the sliced grid would
// cross. The sum is rounded and then raised to an even number: borders of 12 and 13 give 25, hence
// 26. The base minimum still applies if it is larger.
int UIBasicSprite::minWidth() const {
    if (mType == Type::Sliced || mType == Type::Advanced) {
        Vector4 b = border() * pixelSize();
        int min = (int)std::lround(b.x + b.z);
        return std::max(UIWidget::minWidth(), (min & 1) ? min + 1 : min);
    }
    return UIWidget::minWidth();
}

int UIBasicSprite::minHeight() const {
    if (mType == Type::Sliced || mType == Type::Advanced) {
        Vector4 b = border() * pixelSize();
        // Here y is the bottom border and w the top one.
        int min = (int)std::lround(b.y + b.w);
        return std::max(UIWidget::minHeight(), (min & 1) ? min + 1 : min);
    }
    return UIWidget::minHeight();
}

// One nonzero side is enough. With all four at zero, the sliced builders fall back to their plain
// counterparts.
bool UIBasicSprite::hasBorder() const {
    Vector4 b = border();
    return b.x != 0.f || b.y != 0.f || b.z != 0.f || b.w != 0.f;
}

// Returned as left u, bottom v, right u, top v of the drawn area, not as minimum and maximum: a
// flip swaps the two ends of an axis, so x can be larger than z. Code that uses the result must
// interpolate between the ends and not assume their order.
Vector4 UIBasicSprite::drawingUVs() const {
    const Rect& o = mOuterUV;
    switch (mFlip) {
        case Flip::Horizontally: return {o.xMax(), o.y, o.x, o.yMax()};
        case Flip::Vertically: return {o.x, o.yMax(), o.xMax(), o.y};
        case Flip::Both: return {o.xMax(), o.yMax(), o.x, o.y};
        case Flip::Nothing: break;
    }
    return {o.x, o.y, o.xMax(), o.yMax()};
}

Color UIBasicSprite::drawingColor() const {
    Color c = color();
    c.a = finalAlpha();
    // Premultiplied colours carry the alpha in their channels: a red of 1 at alpha 0.5 becomes
    // 0.5. The alpha used is finalAlpha(), which has replaced the colour's own by now.
    if (premultipliedAlpha()) {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}

void UIBasicSprite::ReadFields(const engine::FieldReader& fields) {
    UIWidget::ReadFields(fields);
    using engine::ui_detail::ReadEnum;
    const std::string owner = Describe();
    // in a template "type" already names the component class, hence "spriteType"
    for (const char* key : {"type", "spriteType"})
        ReadEnum(fields, key, mType,
                 {"Simple", "Sliced", "Tiled", "Filled", "Advanced", "Quarter", "Y_Sym", "X_Sym", "SlicedQuarter",
                  "Sliced_Y_Sym", "Sliced_X_Sym"},
                 owner);
    ReadEnum(fields, "fillDirection", mFillDirection, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
             owner);
    ReadEnum(fields, "flip", mFlip, {"Nothing", "Horizontally", "Vertically", "Both"}, owner);
    // Pairs each key with the member it fills, so the five parts share one list of value names.
    // The order of the names has to match the enum.
    const std::pair<const char*, AdvancedType*> parts[] = {{"centerType", &centerType},
                                                            {"leftType", &leftType},
                                                            {"rightType", &rightType},
                                                            {"bottomType", &bottomType},
                                                            {"topType", &topType}};
    for (const auto& [key, part] : parts) ReadEnum(fields, key, *part, {"Invisible", "Sliced", "Tiled"}, owner);
    using engine::ui_detail::WarnIfUnread;
    // Read into a local first, so that the value passes the same NaN and range rule as in
    // SetFillAmount before it is stored.
    float amount = mFillAmount;
    WarnIfUnread(fields, "fillAmount", fields.Read("fillAmount", amount), owner, "a number");
    mFillAmount = std::isnan(amount) ? 0.f : engine::math::Clamp01(amount);
    WarnIfUnread(fields, "invert", fields.Read("invert", mInvert), owner, "true or false");
    WarnIfUnread(fields, "gradient", fields.Read("gradient", mApplyGradient), owner, "true or false");
    WarnIfUnread(fields, "gradientTop", fields.Read("gradientTop", mGradientTop), owner, "[r, g, b] or [r, g, b, a]");
    WarnIfUnread(fields, "gradientBottom", fields.Read("gradientBottom", mGradientBottom), owner,
                 "[r, g, b] or [r, g, b, a]");
    // The members above are written directly, past the setters, so this one call reports all the
    // changes.
    MarkAsChanged();
}

// ---- shared pieces ----

void UIBasicSprite::AddQuad(Verts& verts, UVs& uvs, float x0, float y0, float x1, float y1, Vector2 bl,
                            Vector2 tl, Vector2 tr, Vector2 br) {
    // Adds four positions and four UVs but no colours. The caller must add four colours for each
    // quad, or the three lists fall out of step.
    verts.emplace_back(x0, y0, 0.f);
    verts.emplace_back(x0, y1, 0.f);
    verts.emplace_back(x1, y1, 0.f);
    verts.emplace_back(x1, y0, 0.f);
    uvs.push_back(bl);
    uvs.push_back(tl);
    uvs.push_back(tr);
    uvs.push_back(br);
}

// n counts vertices, not quads: four quads need 16.
void UIBasicSprite::AddColours(Cols& cols, Color c, int n) {
    for (int i = 0; i < n; ++i) cols.push_back(c);
}

// x and y are grid line numbers from 0 to 3. The gradient runs vertically, so only the row
// matters.
void UIBasicSprite::AddVertexColours(Cols& cols, Color color, int x, int y) const {
    (void)x;
    // Without a border there are just two levels: rows 0 and 1 take the bottom colour, rows 2 and
    // 3 the top one.
    if (mType == Type::Simple || !hasBorder()) {
        cols.push_back(color * (y < 2 ? mGradientBottom : mGradientTop));
        return;
    }
    Vector4 b = border() * pixelSize();
    // a widget of no height has no room for a border band; avoid 0 / 0
    float h = (float)height();
    // The border's share of the height tells how far the gradient has come at an inner line. With
    // a bottom border of 10 on a height of 100, row 1 is 10% of the way from the bottom colour to
    // the top one. Row 2 is measured the same way from the top down.
    float bottom = h > 0.f ? b.y / h : 0.f;
    float top = h > 0.f ? b.w / h : 0.f;
    switch (y) {
        case 0: cols.push_back(color * mGradientBottom); break;
        case 1: cols.push_back(color * engine::Lerp(mGradientBottom, mGradientTop, bottom)); break;
        case 2: cols.push_back(color * engine::Lerp(mGradientTop, mGradientBottom, top)); break;
        default: cols.push_back(color * mGradientTop); break;
    }
}

// Finds the four column and four row lines that bound the nine cells. For v = (0, 0, 100, 60) and
// borders of 10 the columns are 0, 10, 90, 100 and the rows 0, 10, 50, 60. The UV lines come from
// mOuterUV and mInnerUV, so Fill must have stored those first.
void UIBasicSprite::SetSlicedGrid(Vector4 v) {
    Vector4 b = border() * pixelSize();
    float l = b.x, bo = b.y, r = b.z, t = b.w;
    // A flip moves the left border to the right side, so its thickness has to move along with the
    // UVs reversed below; otherwise each border would be stretched to the other one's size.
    if (flippedX()) std::swap(l, r);
    if (flippedY()) std::swap(bo, t);
    mTempPos[0] = {v.x, v.y};
    mTempPos[1] = {v.x + l, v.y + bo};
    mTempPos[2] = {v.z - r, v.w - t};
    mTempPos[3] = {v.z, v.w};

    float us[4] = {mOuterUV.x, mInnerUV.x, mInnerUV.xMax(), mOuterUV.xMax()};
    float vs[4] = {mOuterUV.y, mInnerUV.y, mInnerUV.yMax(), mOuterUV.yMax()};
    if (flippedX()) std::reverse(us, us + 4);
    if (flippedY()) std::reverse(vs, vs + 4);
    for (int i = 0; i < 4; ++i) mTempUVs[i] = {us[i], vs[i]};
}

void UIBasicSprite::TileCell(Verts& verts, UVs& uvs, Cols& cols, float x0, float y0, float x1, float y1,
                             float u0, float v0, float u1, float v1, Vector2 tile, Color c) {
    // positions from an index, not by repeated addition, so the walk always ends
    for (int row = 0;; ++row) {
        float y = y0 + tile.y * (float)row;
        // Also ends the walk on a NaN and draws nothing for an empty cell. Both tile sides must be
        // above zero, or the position would never advance; the callers see to that.
        if (!(y < y1)) break;
        float ty = y + tile.y, tv = v1;
        if (ty > y1) {
            // The last row is cut, not squeezed: its texture range shrinks by the same share as
            // its height.
            tv = Lerp(v0, v1, (y1 - y) / tile.y);
            ty = y1;
        }
        for (int col = 0;; ++col) {
            float x = x0 + tile.x * (float)col;
            if (!(x < x1)) break;
            float tx = x + tile.x, tu = u1;
            if (tx > x1) {
                // With a cell 100 wide and a tile of 40, columns start at 0, 40 and 80. The last
                // has 20 units left, so it ends at the middle of the texture range.
                tu = Lerp(u0, u1, (x1 - x) / tile.x);
                tx = x1;
            }
            AddQuad(verts, uvs, x, y, tx, ty, {u0, v0}, {u0, tv}, {tu, tv}, {tu, v0});
            AddColours(cols, c);
        }
    }
}

void UIBasicSprite::Fill(Verts& verts, UVs& uvs, Cols& cols, const Rect& outer, const Rect& inner) {
    // Both rectangles have to be stored before drawingUVs() and the builders run, since those read
    // the members.
    mOuterUV = outer;
    mInnerUV = inner;
    Vector4 v = drawingDimensions();
    Vector4 u = drawingUVs();
    Color c = drawingColor();
    switch (mType) {
        case Type::Simple: SimpleFill(verts, uvs, cols, v, u, c); break;
        case Type::Sliced: SlicedFill(verts, uvs, cols, v, u, c); break;
        case Type::Tiled: TiledFill(verts, uvs, cols, v, c); break;
        case Type::Filled: FilledFill(verts, uvs, cols, v, u, c); break;
        case Type::Advanced: AdvancedFill(verts, uvs, cols, v, u, c); break;
        case Type::Quarter: QuarterFill(verts, uvs, cols, v, u, c); break;
        case Type::Y_Sym: YSymFill(verts, uvs, cols, v, u, c); break;
        case Type::X_Sym: XSymFill(verts, uvs, cols, v, u, c); break;
        case Type::SlicedQuarter: SlicedQuarterFill(verts, uvs, cols, v, u, c); break;
        case Type::Sliced_Y_Sym: SlicedYSymFill(verts, uvs, cols, v, u, c); break;
        case Type::Sliced_X_Sym: SlicedXSymFill(verts, uvs, cols, v, u, c); break;
    }
}

// ---- the five usual types ----

void UIBasicSprite::SimpleFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    AddQuad(verts, uvs, v.x, v.y, v.z, v.w, {u.x, u.y}, {u.x, u.w}, {u.z, u.w}, {u.z, u.y});
    if (!mApplyGradient) {
        AddColours(cols, c);
        return;
    }
    // Same corner order as AddQuad: bottom left, top left, top right, bottom right. Rows 1 and 2
    // select the bottom and the top colour, because this builder is reached either with type
    // Simple or without a border.
    AddVertexColours(cols, c, 1, 1);
    AddVertexColours(cols, c, 1, 2);
    AddVertexColours(cols, c, 2, 2);
    AddVertexColours(cols, c, 2, 1);
}

void UIBasicSprite::SlicedFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    if (!hasBorder()) {
        SimpleFill(verts, uvs, cols, v, u, c);
        return;
    }
    SetSlicedGrid(v);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Leaving out the middle cell gives a bare frame of eight quads.
            if (centerType == AdvancedType::Invisible && i == 1 && j == 1) continue;
            // Cell (i, j) lies between column lines i and i + 1 and row lines j and j + 1.
            AddQuad(verts, uvs, mTempPos[i].x, mTempPos[j].y, mTempPos[i + 1].x, mTempPos[j + 1].y,
                    {mTempUVs[i].x, mTempUVs[j].y}, {mTempUVs[i].x, mTempUVs[j + 1].y},
                    {mTempUVs[i + 1].x, mTempUVs[j + 1].y}, {mTempUVs[i + 1].x, mTempUVs[j].y});
            if (mApplyGradient) {
                AddVertexColours(cols, c, i, j);
                AddVertexColours(cols, c, i, j + 1);
                AddVertexColours(cols, c, i + 1, j + 1);
                AddVertexColours(cols, c, i + 1, j);
            } else {
                AddColours(cols, c);
            }
        }
    }
}

void UIBasicSprite::TiledFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Color c) {
    auto tex = mainTexture();
    if (!tex) return;
    // A tile is the inner rectangle in pixels, scaled by pixelSize: an inner width of 0.25 on a
    // texture 256 wide gives 64 pixels.
    Vector2 size(mInnerUV.width * (float)tex->width, mInnerUV.height * (float)tex->height);
    size *= pixelSize();
    // written so that a NaN size is refused too
    if (!(size.x >= 2.f && size.y >= 2.f)) return;
    float u0 = mInnerUV.x, u1 = mInnerUV.xMax();
    float v0 = mInnerUV.y, v1 = mInnerUV.yMax();
    // The UVs come straight from mInnerUV and not from drawingUVs(), so the flip has to be applied
    // here. It mirrors each tile in place.
    if (flippedX()) std::swap(u0, u1);
    if (flippedY()) std::swap(v0, v1);
    TileCell(verts, uvs, cols, v.x, v.y, v.z, v.w, u0, v0, u1, v1, size, c);
}

void UIBasicSprite::FilledFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    if (mFillAmount < 0.001f) return;

    if (mFillDirection == FillDirection::Horizontal) {
        // Position and UV are cut by the same share, so the picture is revealed and not squeezed.
        // At 0.25 on a width of 200 the right edge moves to 50 from the left; inverted, the right
        // edge stays and the left edge moves to 150.
        float fill = (u.z - u.x) * mFillAmount;
        if (mInvert) {
            v.x = v.z - (v.z - v.x) * mFillAmount;
            u.x = u.z - fill;
        } else {
            v.z = v.x + (v.z - v.x) * mFillAmount;
            u.z = u.x + fill;
        }
    } else if (mFillDirection == FillDirection::Vertical) {
        // The same cut by height: the bottom edge stays, or the top edge when inverted.
        float fill = (u.w - u.y) * mFillAmount;
        if (mInvert) {
            v.y = v.w - (v.w - v.y) * mFillAmount;
            u.y = u.w - fill;
        } else {
            v.w = v.y + (v.w - v.y) * mFillAmount;
            u.w = u.y + fill;
        }
    }

    // Takes fractions of the drawing rectangle and writes the corners as 0 bottom left, 1 top
    // left, 2 top right, 3 bottom right. RadialCut depends on this numbering.
    auto setQuad = [&](float fx0, float fy0, float fx1, float fy1) {
        float px0 = Lerp(v.x, v.z, fx0), px1 = Lerp(v.x, v.z, fx1);
        float py0 = Lerp(v.y, v.w, fy0), py1 = Lerp(v.y, v.w, fy1);
        float s0 = Lerp(u.x, u.z, fx0), s1 = Lerp(u.x, u.z, fx1);
        float t0 = Lerp(u.y, u.w, fy0), t1 = Lerp(u.y, u.w, fy1);
        mTempPos[0] = {px0, py0};
        mTempPos[1] = {px0, py1};
        mTempPos[2] = {px1, py1};
        mTempPos[3] = {px1, py0};
        mTempUVs[0] = {s0, t0};
        mTempUVs[1] = {s0, t1};
        mTempUVs[2] = {s1, t1};
        mTempUVs[3] = {s1, t0};
    };
    auto emit = [&] {
        for (int i = 0; i < 4; ++i) {
            verts.emplace_back(mTempPos[i].x, mTempPos[i].y, 0.f);
            uvs.push_back(mTempUVs[i]);
        }
        AddColours(cols, c);
    };

    // The whole area, already trimmed for the two straight directions. It is emitted as it stands
    // unless a radial cut follows.
    setQuad(0.f, 0.f, 1.f, 1.f);

    // At exactly 1 there is nothing to cut, so the radial directions also end up as one plain
    // quad.
    if (mFillAmount < 1.f) {
        if (mFillDirection == FillDirection::Radial90) {
            // Turns about the bottom left corner, starting from the bottom edge, or from the left
            // edge when inverted.
            if (RadialCut(mTempPos, mTempUVs, mFillAmount, mInvert, 0)) emit();
            return;
        }
        if (mFillDirection == FillDirection::Radial180) {
            for (int side = 0; side < 2; ++side) {
                if (side == 0) setQuad(0.f, 0.f, 0.5f, 1.f);
                else setQuad(0.5f, 0.f, 1.f, 1.f);
                // The halves fill one after the other: at 0.75 the left gets 1.5 clamped to 1 and
                // the right gets 0.5. Inverted, the right half goes first.
                float amount = engine::math::Clamp01(mFillAmount * 2.f - (float)(mInvert ? 1 - side : side));
                // Corner 3 of the left half and corner 0 of the right half are the same point, the
                // bottom centre, so both cuts turn about it.
                if (RadialCut(mTempPos, mTempUVs, amount, !mInvert, (side + 3) % 4)) emit();
            }
            return;
        }
        if (mFillDirection == FillDirection::Radial360) {
            for (int q = 0; q < 4; ++q) {
                // The quadrants run bottom left, top left, top right, bottom right, matching the
                // corner numbers.
                float fx0 = q < 2 ? 0.f : 0.5f, fx1 = q < 2 ? 0.5f : 1.f;
                bool lowerHalf = q == 0 || q == 3;
                float fy0 = lowerHalf ? 0.f : 0.5f, fy1 = lowerHalf ? 0.5f : 1.f;
                setQuad(fx0, fy0, fx1, fy1);
                // The corner of the quadrant that faces the centre of the picture, so that all
                // four cuts share one pivot. For the bottom left quadrant this is its top right
                // corner, 2.
                int k = (q + 2) % 4;
                // Each quadrant takes a quarter of the amount. At 0.5 the top left (k = 3) gets 2
                // and the bottom left (k = 2) gets 1, both clamped to full; the other two get 0
                // and -1 and stay empty. The sweep runs anticlockwise from the top centre, or
                // clockwise when inverted.
                float amount = engine::math::Clamp01(mFillAmount * 4.f - (float)(mInvert ? k : 3 - k));
                if (RadialCut(mTempPos, mTempUVs, amount, mInvert, k)) emit();
            }
            return;
        }
    }
    emit();
}

// Cuts one quad to the wedge swept about the given corner. False means the wedge is empty and the
// caller must emit nothing.
bool UIBasicSprite::RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    // Tells which of the two edges at the pivot the sweep starts from. Going round the corners
    // swaps the roles of the neighbours, so an odd corner turns the choice over.
    bool a = invert != ((corner & 1) == 1);
    if (fill > 0.999f && !a) return true;
    // The fill becomes an angle of up to 90 degrees. Sweeping from the other edge measures the
    // part left out instead.
    float angle = (a ? 1.f - fill : fill) * 1.5707964f;
    float cs = std::cos(angle), sn = std::sin(angle);
    // Positions and UVs get the same cut, which keeps the texture in place while the shape
    // changes.
    RadialCut(xy, cs, sn, a, corner);
    RadialCut(uv, cs, sn, a, corner);
    return true;
}

// Moves the corners of a quad onto a ray from the pivot i0. For corner 0, a = false and a fill of
// 0.25, the angle is 22.5 degrees and the ray meets the right side at 41% of the height; i1 and i2
// both move there, leaving a triangle between the ray and the bottom edge.
void UIBasicSprite::RadialCut(Vector2* xy, float cs, float sn, bool a, int corner) {
    int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    // A point on the diagonal from the pivot to the opposite corner. Only its x or its y is used
    // at a time, so it serves as a position along one side.
    auto p = [&](float t) { return Lerp(xy[i0], xy[i2], t); };
    // The ray's direction scaled until its longer part is 1, which is where it meets the border of
    // a unit square. Only the shorter part needs computing.
    float csN = 1.f, snN = 1.f;  // cs' and sn'
    // For an odd corner i1 is the horizontal neighbour of the pivot and i3 the vertical one; for
    // an even corner it is the reverse. The two branches are the same cut with those roles
    // exchanged.
    if ((corner & 1) == 1) {
        if (cs < sn) {
            csN = cs / sn;
            if (a) {
                float x = p(csN).x;
                xy[i1].x = x;
                xy[i2].x = x;
            }
        } else if (cs > sn) {
            snN = sn / cs;
            if (!a) {
                float y = p(snN).y;
                xy[i2].y = y;
                xy[i3].y = y;
            }
        }
        if (!a) xy[i3].x = p(csN).x;
        else xy[i1].y = p(snN).y;
    } else {
        if (cs > sn) {
            snN = sn / cs;
            if (!a) {
                float y = p(snN).y;
                xy[i1].y = y;
                xy[i2].y = y;
            }
        } else if (cs < sn) {
            csN = cs / sn;
            if (a) {
                float x = p(csN).x;
                xy[i2].x = x;
                xy[i3].x = x;
            }
        }
        // i2 may have moved by now, but only on the other axis, so p still gives the right
        // coordinate.
        if (!a) xy[i1].x = p(csN).x;
        else xy[i3].y = p(snN).y;
    }
}

void UIBasicSprite::AdvancedFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    auto tex = mainTexture();
    if (!tex) return;
    if (!hasBorder()) {
        SimpleFill(verts, uvs, cols, v, u, c);
        return;
    }
    SetSlicedGrid(v);
    Vector2 tile(mInnerUV.width * (float)tex->width, mInnerUV.height * (float)tex->height);
    tile *= pixelSize();
    // at least one unit, so tiling a cell always ends (NaN counts as too small)
    if (!(tile.x >= 1.f)) tile.x = 1.f;
    if (!(tile.y >= 1.f)) tile.y = 1.f;

    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The four corner cells are drawn as single quads whatever the part types say; those
            // settings cover only the edges and the centre.
            bool corner = i != 1 && j != 1;
            AdvancedType part = AdvancedType::Sliced;
            if (i == 1 && j == 1) part = centerType;
            else if (i == 1) part = j == 0 ? bottomType : topType;
            else if (j == 1) part = i == 0 ? leftType : rightType;
            if (!corner && part == AdvancedType::Invisible) continue;

            float x0 = mTempPos[i].x, x1 = mTempPos[i + 1].x, y0 = mTempPos[j].y, y1 = mTempPos[j + 1].y;
            float u0 = mTempUVs[i].x, u1 = mTempUVs[i + 1].x, v0 = mTempUVs[j].y, v1 = mTempUVs[j + 1].y;
            if (!corner && part == AdvancedType::Tiled) {
                TileCell(verts, uvs, cols, x0, y0, x1, y1, u0, v0, u1, v1, tile, c);
            } else {
                AddQuad(verts, uvs, x0, y0, x1, y1, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
                AddColours(cols, c);
            }
        }
    }
}

// ---- mirrored types ----

namespace {

// One quad over a rectangle showing the drawing UVs u = (s0, t0, s1, t1),
// mirrored left-right (mx) and/or top-bottom (my).
void MirroredQuad(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, float x0, float y0, float x1, float y1,
                  Vector4 u, bool mx, bool my) {
    // Mirroring exchanges UV ends and leaves the positions alone, so the corner order of the quad
    // stays the same.
    float sl = mx ? u.z : u.x, sr = mx ? u.x : u.z;
    float tb = my ? u.w : u.y, tt = my ? u.y : u.w;
    verts.emplace_back(x0, y0, 0.f);
    verts.emplace_back(x0, y1, 0.f);
    verts.emplace_back(x1, y1, 0.f);
    verts.emplace_back(x1, y0, 0.f);
    uvs.emplace_back(sl, tb);
    uvs.emplace_back(sl, tt);
    uvs.emplace_back(sr, tt);
    uvs.emplace_back(sr, tb);
}

}  // namespace

void UIBasicSprite::QuarterFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    // An area of 100 by 60 splits at 50 and 30, so the stored quarter covers x 0 to 50 and y 30 to
    // 60.
    float hw = (v.z - v.x) * 0.5f, hh = (v.w - v.y) * 0.5f;
    MirroredQuad(verts, uvs, v.x, v.y + hh, v.z - hw, v.w, u, false, false);  // top-left, as stored
    MirroredQuad(verts, uvs, v.x, v.y, v.z - hw, v.w - hh, u, false, true);   // bottom-left
    MirroredQuad(verts, uvs, v.x + hw, v.y, v.z, v.w - hh, u, true, true);    // bottom-right
    MirroredQuad(verts, uvs, v.x + hw, v.y + hh, v.z, v.w, u, true, false);   // top-right
    // Four quads of four vertices each.
    AddColours(cols, c, 16);
}

void UIBasicSprite::YSymFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    float hw = (v.z - v.x) * 0.5f;
    MirroredQuad(verts, uvs, v.x, v.y, v.z - hw, v.w, u, false, false);
    // Both halves have u.z at the line where they meet, so the picture continues across the seam.
    MirroredQuad(verts, uvs, v.x + hw, v.y, v.z, v.w, u, true, false);
    AddColours(cols, c, 8);
}

void UIBasicSprite::XSymFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    float hh = (v.w - v.y) * 0.5f;
    // The upper half shows the picture as stored and the lower half its reflection, meeting at
    // u.y.
    MirroredQuad(verts, uvs, v.x, v.y + hh, v.z, v.w, u, false, false);
    MirroredQuad(verts, uvs, v.x, v.y, v.z, v.w - hh, u, false, true);
    AddColours(cols, c, 8);
}

// Draws the nine cells over one part of the widget, with the picture mirrored on the axes asked
// for. Borders keep their full thickness however small the region is.
void UIBasicSprite::MirroredSlicedRegion(Verts& verts, UVs& uvs, Cols& cols, float rx0, float ry0, float rx1,
                                         float ry1, bool mx, bool my, Color c) {
    Vector4 b = border() * pixelSize();
    // a mirrored region puts the image's left border at its right edge; a
    // flip of the whole picture swaps them back
    float left = b.x, right = b.z, bottom = b.y, top = b.w;
    if (mx) std::swap(left, right);
    if (flippedX()) std::swap(left, right);
    if (my) std::swap(bottom, top);
    if (flippedY()) std::swap(bottom, top);

    SetSlicedGrid(Vector4(rx0, ry0, rx1, ry1));  // texture grid by flip; positions replaced below
    mTempPos[0] = {rx0, ry0};
    mTempPos[1] = {rx0 + left, ry0 + bottom};
    mTempPos[2] = {rx1 - right, ry1 - top};
    mTempPos[3] = {rx1, ry1};

    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (centerType == AdvancedType::Invisible && i == 1 && j == 1) continue;
            float u0 = mx ? mTempUVs[3 - i].x : mTempUVs[i].x;
            float u1 = mx ? mTempUVs[2 - i].x : mTempUVs[i + 1].x;
            float v0 = my ? mTempUVs[3 - j].y : mTempUVs[j].y;
            float v1 = my ? mTempUVs[2 - j].y : mTempUVs[j + 1].y;
            AddQuad(verts, uvs, mTempPos[i].x, mTempPos[j].y, mTempPos[i + 1].x, mTempPos[j + 1].y, {u0, v0},
                    {u0, v1}, {u1, v1}, {u1, v0});
            if (mApplyGradient) {
                AddVertexColours(cols, c, i, j);
                AddVertexColours(cols, c, i, j + 1);
                AddVertexColours(cols, c, i + 1, j + 1);
                AddVertexColours(cols, c, i + 1, j);
            } else {
                AddColours(cols, c);
            }
        }
    }
}

// u serves only the version without borders; the regions take their UVs from the stored rectangles
// through SetSlicedGrid.
void UIBasicSprite::SlicedQuarterFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    if (!hasBorder()) {
        QuarterFill(verts, uvs, cols, v, u, c);
        return;
    }
    float hw = (v.z - v.x) * 0.5f, hh = (v.w - v.y) * 0.5f;
    // Four regions of nine cells make 36 quads, or 32 with an invisible centre.
    MirroredSlicedRegion(verts, uvs, cols, v.x, v.y + hh, v.z - hw, v.w, false, false, c);
    MirroredSlicedRegion(verts, uvs, cols, v.x, v.y, v.z - hw, v.w - hh, false, true, c);
    MirroredSlicedRegion(verts, uvs, cols, v.x + hw, v.y + hh, v.z, v.w, true, false, c);
    MirroredSlicedRegion(verts, uvs, cols, v.x + hw, v.y, v.z, v.w - hh, true, true, c);
}

void UIBasicSprite::SlicedYSymFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    if (!hasBorder()) {
        YSymFill(verts, uvs, cols, v, u, c);
        return;
    }
    float hw = (v.z - v.x) * 0.5f;
    // The left half as stored, then the right half mirrored, each with its own set of borders.
    MirroredSlicedRegion(verts, uvs, cols, v.x, v.y, v.z - hw, v.w, false, false, c);
    MirroredSlicedRegion(verts, uvs, cols, v.x + hw, v.y, v.z, v.w, true, false, c);
}

void UIBasicSprite::SlicedXSymFill(Verts& verts, UVs& uvs, Cols& cols, Vector4 v, Vector4 u, Color c) {
    if (!hasBorder()) {
        XSymFill(verts, uvs, cols, v, u, c);
        return;
    }
    // On a height of 100 the stored picture covers 50 to 100 and its reflection 0 to 50.
    float hh = (v.w - v.y) * 0.5f;
    MirroredSlicedRegion(verts, uvs, cols, v.x, v.y + hh, v.z, v.w, false, false, c);
    MirroredSlicedRegion(verts, uvs, cols, v.x, v.y, v.z, v.w - hh, false, true, c);
}

}  // namespace game
