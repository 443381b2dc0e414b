// Base of everything the interface draws. A widget has a size in UI units, a
// pivot, a depth (drawing order within its panel), a colour and an alpha; it
// fills quads (4 vertices each: position in local UI units, texture
// coordinate, colour) when it changed, and its panel turns them into draw calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Texture;
class UIPanel;
class UIWidget;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One edge of a widget pinned to an edge of something else: the edge sits at
// `relative` across the target (0 = its left/bottom, 1 = its right/top) plus
// `absolute` UI units. Pinning both left and right (or bottom and top)
// stretches the widget; pinning one side only moves it.
struct UIAnchorPoint {
    enum class Kind {
        None,
        Parent,  // the nearest widget above, else the clipping panel above, else the screen
        Screen,  // the whole screen, whatever its shape
        Target   // the widget in `target`
    };
    Kind kind = Kind::None;
    Ref<UIWidget> target;
    float relative = 0.f;
    float absolute = 0.f;

    bool active() const { return kind != Kind::None; }
    static UIAnchorPoint ToParent(float relative, float absolute = 0.f) {
        return {Kind::Parent, nullptr, relative, absolute};
    }
    static UIAnchorPoint ToScreen(float relative, float absolute = 0.f) {
        return {Kind::Screen, nullptr, relative, absolute};
    }
    static UIAnchorPoint ToWidget(UIWidget* w, float relative, float absolute = 0.f);
};

class UIWidget : public Behaviour {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetDimensions(int w, int h);

    UIPivot pivot() const { return pivot_; }
    void SetPivot(UIPivot p);
    // Pivot as a fraction of the size: (0,0) bottom left, (1,1) top right.
    Vector2 pivotOffset() const;
    static Vector2 PivotOffset(UIPivot p);

    int depth() const { return depth_; }
    void SetDepth(int d);

    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    // Alpha times the alpha of every panel and widget above it.
    float finalAlpha() const;

    // Local rectangle (x0, y0, x1, y1) covered by the widget, from pivot and size.
    virtual Vector4 drawingDimensions() const;
    // Border sizes in pixels (left, bottom, right, top); sliced images use them.
    virtual Vector4 border() const { return Vector4(0.f); }
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }

    // Appends this widget's quads; called only after MarkAsChanged. Colours
    // carry the final alpha (finalAlpha()); the toolkit calls OnFill again
    // when an alpha above the widget changes.
    virtual void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
        (void)verts, (void)uvs, (void)cols;
    }
    // Image widgets show a named sprite; buttons swap looks through this.
    virtual void SetSpriteName(const std::string& name) { (void)name; }
    virtual std::string spriteName() const { return {}; }

    // Widgets that can show a part of themselves (filled images) say so here;
    // progress bars then drive the fill amount instead of the width.
    virtual bool SupportsFillAmount() const { return false; }
    virtual void SetFillAmount(float amount) { (void)amount; }
    virtual float fillAmount() const { return 1.f; }

    // Asks for OnFill to run again before the next draw.
    void MarkAsChanged();
    bool changed() const { return changed_; }

    // Template fields: "width", "height", "pivot" (name or number), "depth", "color", "alpha",
    // "leftAnchor".."topAnchor" ({"target": "parent" | "screen" | "@path", "relative", "absolute"}),
    // "blocksPointer".
    void ReadFields(const FieldReader& fields) override;

    // Edges pinned elsewhere; applied every layout before drawing.
    UIAnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    bool isAnchored() const {
        return leftAnchor.active() || rightAnchor.active() || bottomAnchor.active() || topAnchor.active();
    }
    // Pins all four edges to the same kind of target, with offsets in UI units
    // from its left, bottom, right and top edges.
    void SetAnchor(UIAnchorPoint::Kind kind, float left, float bottom, float right, float top,
                   UIWidget* target = nullptr);
    void ClearAnchors();

    // A drawn widget under the pointer makes UIInput::IsOverUI true even
    // without a hit area (a window background stops taps reaching the world).
    bool blocksPointer = true;

    // From the last layout: the panel that drew the widget, the screen-pixel
    // box of its drawing rectangle, and the vertices it handed the renderer.
    UIPanel* panel() const;
    Rect screenRect() const { return screenRect_; }
    bool wasDrawn() const;
    bool hasGeometry() const { return !geomVerts_.empty(); }
    const std::vector<UIVertex>& screenVertices() const { return screenVerts_; }

    ~UIWidget() override;

protected:
    // Called during layout, after anchors and before children are laid out,
    // with the root's UI units per pixel; labels turn their text into lines
    // here (and may resize themselves).
    virtual void OnLayout(float pixelSizeAdjustment) { (void)pixelSizeAdjustment; }
    // Called before drawing; true when cached geometry went stale for a reason
    // the widget tracks itself (labels: the glyph atlas moved its glyphs).
    virtual bool GeometryOutdated() const { return false; }
    // Text stays sharp only on whole pixels: such widgets are moved onto the
    // pixel grid when drawn.
    virtual bool snapsToPixels() const { return false; }

    int width_ = 100;
    int height_ = 100;
    UIPivot pivot_ = UIPivot::Center;
    int depth_ = 0;
    Color color_ = Color::white();
    bool changed_ = true;

    // toolkit-private state (geometry cache, panel link) lives in the derived
    // implementation; see UIWidget.cpp
    friend class UIPanel;
    friend struct UIHierarchy;

private:
    // Geometry from the last OnFill, in local UI units.
    std::vector<Vector3> geomVerts_;
    std::vector<Vector2> geomUVs_;
    std::vector<Color> geomCols_;
    // The same in screen pixels, rebuilt when the geometry, the transform or the screen changed.
    std::vector<UIVertex> screenVerts_;
    Rect screenRect_;
    Rect vertexBounds_;
    uint64_t builtStamp_ = ~uint64_t{0};
    uint64_t builtScreenKey_ = 0;
    bool screenDirty_ = true;
    float builtAlpha_ = -1.f;
    float layoutAlpha_ = 1.f;  // final alpha worked out by the running layout
    Ref<UIPanel> panel_;
    uint32_t drawnLayout_ = 0;  // layout count when last drawn (0: never)
    int order_ = 0;  // position in the hierarchy walk: the tie-break for equal depths
};

inline UIAnchorPoint UIAnchorPoint::ToWidget(UIWidget* w, float relative, float absolute) {
    return {Kind::Target, Ref<UIWidget>(w), relative, absolute};
}

}  // namespace engine
