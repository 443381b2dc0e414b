// A panel draws the widgets below it (down to the next panel) in depth order,
// with its own alpha and an optional clipping rectangle. Panels are drawn by
// depth; a panel rebuilds only the widgets that changed or moved and reuses
// the cached geometry of the others.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIWidget;

enum class UIClipping {
    None,
    Clip,     // hard edge
    SoftClip  // widgets fade out over `clipSoftness` units at the edges
};

class UIPanel : public Behaviour {
public:
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    // Alpha times the alpha of every panel and widget above it.
    float finalAlpha() const;

    UIClipping clipping() const { return clipping_; }
    void SetClipping(UIClipping c) { clipping_ = c; }
    bool hasClipping() const { return clipping_ != UIClipping::None; }
    // Clipping rectangle in local units: (centre x, centre y, width, height).
    Vector4 baseClipRegion() const { return clipRegion_; }
    void SetBaseClipRegion(Vector4 centerAndSize) { clipRegion_ = centerAndSize; }
    // Moved the other way when a scroll view moves the panel, so the clip stays put on screen.
    Vector2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 o) { clipOffset_ = o; }
    Vector2 clipSoftness() const { return clipSoftness_; }
    void SetClipSoftness(Vector2 s) { clipSoftness_ = s; }
    // The clip region with the offset applied (centre x, centre y, width, height).
    Vector4 finalClipRegion() const;
    // The visible part in local units (x0, y0, x1, y1), without the soft edges.
    Vector4 viewRect() const;

    // From the last layout: the widgets drawn, in drawing order; the screen
    // rectangle clipped to (intersected with the panels above); draw calls made.
    const std::vector<Ref<UIWidget>>& widgets() const { return widgets_; }
    bool clipsOnScreen() const { return screenClipped_; }
    Rect screenClipRect() const { return screenClip_; }
    int drawCallCount() const { return drawCalls_; }

    // Work done by the last layout, for profiling and tests.
    struct Stats {
        int panels = 0;
        int widgetsDrawn = 0;
        int widgetsFilled = 0;       // OnFill ran
        int widgetsTransformed = 0;  // screen vertices rebuilt
        int widgetsCulled = 0;       // outside their panel's clip
        int drawCalls = 0;
        int vertices = 0;
    };
    static const Stats& stats();

    // "depth", "alpha", "clipping" (None|Clip|SoftClip), "clipRegion" [cx, cy, w, h],
    // "clipOffset" [x, y], "clipSoftness" [x, y]
    void ReadFields(const FieldReader& fields) override;

private:
    friend struct UIHierarchy;
    int depth_ = 0;
    float alpha_ = 1.f;
    UIClipping clipping_ = UIClipping::None;
    Vector4 clipRegion_{0.f, 0.f, 300.f, 200.f};
    Vector2 clipOffset_{0.f};
    Vector2 clipSoftness_{4.f, 4.f};

    std::vector<Ref<UIWidget>> widgets_;
    bool screenClipped_ = false;
    Rect screenClip_;
    int drawCalls_ = 0;
};

}  // namespace engine
