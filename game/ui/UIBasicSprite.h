// Base of the game's interface images: turns a drawing rectangle, a sprite's
// outer/inner texture rectangles and its borders into quads, in every fill
// mode, including the mirrored ones that show a quarter or half image whole.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIWidget.h"

namespace game {

class UIBasicSprite : public engine::UIWidget {
public:
    enum class Type {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
        Advanced = 4,
        Quarter = 5,        // stored image is the top-left quarter of a picture symmetric on both axes
        Y_Sym = 6,          // stored image is the left half, mirrored to the right
        X_Sym = 7,          // stored image is the top half, mirrored downwards
        SlicedQuarter = 8,
        Sliced_Y_Sym = 9,
        Sliced_X_Sym = 10,
    };
    enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class AdvancedType { Invisible = 0, Sliced = 1, Tiled = 2 };
    enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    Type type() const { return mType; }
    void SetType(Type t);
    Flip flip() const { return mFlip; }
    void SetFlip(Flip f);
    FillDirection fillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection d);
    float fillAmount() const override { return mFillAmount; }
    // Clamped to [0, 1]; progress bars drive Filled images through this.
    void SetFillAmount(float amount) override;
    bool SupportsFillAmount() const override { return mType == Type::Filled; }
    bool invert() const { return mInvert; }
    void SetInvert(bool invert);

    bool applyGradient() const { return mApplyGradient; }
    void SetApplyGradient(bool on);
    engine::Color gradientTop() const { return mGradientTop; }
    engine::Color gradientBottom() const { return mGradientBottom; }
    void SetGradient(engine::Color top, engine::Color bottom);

    int minWidth() const override;
    int minHeight() const override;

    bool hasBorder() const;
    virtual bool premultipliedAlpha() const { return false; }
    virtual float pixelSize() const { return 1.f; }
    // Outer texture coordinates (x0, y0, x1, y1) as drawn, after the flip.
    engine::Vector4 drawingUVs() const;
    // Widget colour with the final alpha.
    engine::Color drawingColor() const;

    const engine::Rect& outerUV() const { return mOuterUV; }
    const engine::Rect& innerUV() const { return mInnerUV; }

    // Appends the quads of the current type. `outer` covers the whole sprite
    // in texture coordinates, `inner` the sprite without its borders.
    void Fill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
              std::vector<engine::Color>& cols, const engine::Rect& outer, const engine::Rect& inner);

    // "spriteType" (or "type" outside templates, where that key names the
    // component class), "fillDirection", "flip", "centerType".."topType" (name
    // or number), "fillAmount", "invert", "gradient", "gradientTop", "gradientBottom".
    void ReadFields(const engine::FieldReader& fields) override;

    // How the parts of the Advanced type are drawn.
    AdvancedType centerType = AdvancedType::Sliced;
    AdvancedType leftType = AdvancedType::Sliced;
    AdvancedType rightType = AdvancedType::Sliced;
    AdvancedType bottomType = AdvancedType::Sliced;
    AdvancedType topType = AdvancedType::Sliced;

protected:
    // One log line per distinct message for the whole run, so a broken
    // template used by a hundred list items does not flood the log.
    static void LogOnce(const std::string& message);
    // "UISprite on 'Icon'", for log lines.
    std::string Describe() const;
    // Sizes the widget to show a picture of `imagePixels` one to one: Simple
    // and Filled take that size, the quarter and half types the size of the
    // whole mirrored picture; the sliced and tiled types keep their size.
    void MakePixelPerfectFor(engine::Vector2 imagePixels);

    Type mType = Type::Simple;
    FillDirection mFillDirection = FillDirection::Radial360;
    float mFillAmount = 1.f;
    bool mInvert = false;
    Flip mFlip = Flip::Nothing;
    bool mApplyGradient = false;
    engine::Color mGradientTop = engine::Color(1.f, 1.f, 1.f, 1.f);
    engine::Color mGradientBottom = engine::Color(0.7f, 0.7f, 0.7f, 1.f);
    engine::Rect mInnerUV;
    engine::Rect mOuterUV;

private:
    using Verts = std::vector<engine::Vector3>;
    using UVs = std::vector<engine::Vector2>;
    using Cols = std::vector<engine::Color>;

    bool flippedX() const { return mFlip == Flip::Horizontally || mFlip == Flip::Both; }
    bool flippedY() const { return mFlip == Flip::Vertically || mFlip == Flip::Both; }

    void SimpleFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void SlicedFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void TiledFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Color c);
    void FilledFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void AdvancedFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void QuarterFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void YSymFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void XSymFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void SlicedQuarterFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u,
                           engine::Color c);
    void SlicedYSymFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);
    void SlicedXSymFill(Verts& verts, UVs& uvs, Cols& cols, engine::Vector4 v, engine::Vector4 u, engine::Color c);

    // Nine-slice of one region of a mirrored picture; mx/my mirror the region.
    void MirroredSlicedRegion(Verts& verts, UVs& uvs, Cols& cols, float rx0, float ry0, float rx1, float ry1,
                              bool mx, bool my, engine::Color c);
    // The 4 x 4 nine-slice grid of the drawing rectangle into mTempPos/mTempUVs.
    void SetSlicedGrid(engine::Vector4 v);
    // Gradient colours of vertex row y (0 bottom .. 3 top of the slice grid).
    void AddVertexColours(Cols& cols, engine::Color color, int x, int y) const;

    static void AddQuad(Verts& verts, UVs& uvs, float x0, float y0, float x1, float y1, engine::Vector2 bl,
                        engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 br);
    static void AddColours(Cols& cols, engine::Color c, int n = 4);
    // Lays tiles of `tile` size over the cell, cutting the last ones at the far edges.
    static void TileCell(Verts& verts, UVs& uvs, Cols& cols, float x0, float y0, float x1, float y1, float u0,
                         float v0, float u1, float v1, engine::Vector2 tile, engine::Color c);
    static bool RadialCut(engine::Vector2* xy, engine::Vector2* uv, float fill, bool invert, int corner);
    static void RadialCut(engine::Vector2* xy, float cs, float sn, bool invert, int corner);

    // Scratch grids shared by every sprite; valid only inside one Fill call
    // (meshes are built on the main thread only).
    static engine::Vector2 mTempPos[4];
    static engine::Vector2 mTempUVs[4];
};

}  // namespace game
