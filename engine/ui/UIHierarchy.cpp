// The walk below the UI roots and the drawing of panels into UIDrawList.
// Geometry is cached per widget: OnFill runs only for widgets marked changed
// (or whose inherited alpha changed), screen vertices are rebuilt only when
// the transform's change stamp or the screen moved; the rest is copied.
#include "engine/ui/UIHierarchy.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

// Turns the object trees below the UI roots into a sorted hit list and draw calls. Collect
// computes a RootCtx per root, and Walk descends from it, placing anchored and following objects,
// opening a PanelFrame per panel and filing widgets and hits. Emit then sorts panels and widgets
// by depth, refills stale geometry and joins neighbours with equal textures. The working data sits
// in one static State, so a pass overwrites the result of the one before. BuildHitList runs the
// collecting half alone, without moving anything.
struct RootCtx {
    UIRoot* root = nullptr;
    Matrix4x4 rootInv{1.f};
    Matrix4x4 worldToScreen{1.f};
    // UI units per screen pixel; worldToScreen scales by its inverse.
    float psa = 1.f;
    Vector4 screenRect{0.f};
    // Screen size and manual height packed into one number, so Emit can tell with one compare that
    // cached vertices are stale.
    uint64_t screenKey = 0;
};

// One panel as met by this walk. Pointers and references into the panel list break when NewPanel
// grows it, which is why the walk passes indices.
struct PanelFrame {
    UIPanel* panel = nullptr;  // null: the implicit panel of a root without one
    int order = 0;
    int depth = 0;
    float alpha = 1.f;
    bool clipped = false;
    Rect clip;
    Vector2 softPx{0.f};
    const RootCtx* root = nullptr;
    std::vector<UIWidget*> widgets;
};

// What a node inherits from its ancestors. Walk takes it by value, so changes made for one subtree
// never reach its siblings.
struct Ctx {
    const RootCtx* root = nullptr;
    int panel = -1;
    float alpha = 1.f;
    Vector4 parentRect{0.f};  // root space, for anchors to the parent
};

enum class Kind : uint8_t { Other, Widget, Panel, Follow, HitBox, Scroll, Root };

struct State {
    std::vector<RootCtx> roots;
    std::vector<PanelFrame> panels;  // reused between frames so the widget lists keep their memory
    // Entries from this index on are leftovers of earlier frames and may hold stale pointers.
    size_t panelCount = 0;
    std::vector<UIHitEntry> hits;
    std::vector<int> panelOrder;
    uint32_t layouts = 0;
    bool filling = false;
    // True only in Layout; without it the walk moves no object and reuses the visibility from the
    // last Apply.
    bool layoutMode = false;
    int order = 0;
    UIPanel::Stats stats;
    // dynamic_cast per component is the walk's main cost; the kind of a class never changes
    std::vector<std::pair<const std::type_info*, Kind>> kinds;
};

State& S() {
    static State s;
    return s;
}

// Looks the class up by the address of its type_info and runs the casts only when that address is
// new. The first matching cast wins, so a class derived from UIWidget counts as a widget whatever
// else it is.
Kind KindOf(Component* c) {
    const std::type_info* t = &typeid(*c);
    auto& kinds = S().kinds;
    for (auto& [info, kind] : kinds)
        if (info == t) return kind;
    Kind k = Kind::Other;
    if (dynamic_cast<UIWidget*>(c)) k = Kind::Widget;
    else if (dynamic_cast<UIPanel*>(c)) k = Kind::Panel;
    else if (dynamic_cast<UIFollowTarget*>(c)) k = Kind::Follow;
    else if (dynamic_cast<UIHitBox*>(c)) k = Kind::HitBox;
    else if (dynamic_cast<UIScrollView*>(c)) k = Kind::Scroll;
    else if (dynamic_cast<UIRoot*>(c)) k = Kind::Root;
    kinds.emplace_back(t, k);
    return k;
}

// Axis-aligned box (x0, y0, x1, y1) around a local rectangle after a matrix.
Vector4 TransformRect(const Matrix4x4& m, Vector4 r) {
    Vector4 c[4] = {m * Vector4(r.x, r.y, 0, 1), m * Vector4(r.x, r.w, 0, 1), m * Vector4(r.z, r.w, 0, 1),
                    m * Vector4(r.z, r.y, 0, 1)};
    Vector4 out(c[0].x, c[0].y, c[0].x, c[0].y);
    for (int i = 1; i < 4; ++i) {
        out.x = std::min(out.x, c[i].x);
        out.y = std::min(out.y, c[i].y);
        out.z = std::max(out.z, c[i].x);
        out.w = std::max(out.w, c[i].y);
    }
    return out;
}

Rect ToRect(Vector4 r) { return {r.x, r.y, r.z - r.x, r.w - r.y}; }

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Keeps the rotation that TransformRect loses. The corners run around the outline, an order
// UIHitEntry::Contains relies on.
void Quad(const Matrix4x4& m, Vector4 r, Vector2 out[4]) {
    Vector4 p[4] = {m * Vector4(r.x, r.y, 0, 1), m * Vector4(r.x, r.w, 0, 1), m * Vector4(r.z, r.w, 0, 1),
                    m * Vector4(r.z, r.y, 0, 1)};
    for (int i = 0; i < 4; ++i) out[i] = Vector2(p[i].x, p[i].y);
}

Vector4 RootRectOf(UIWidget* w, const RootCtx& r) {
    return TransformRect(r.rootInv * w->transform()->localToWorldMatrix(), w->drawingDimensions());
}

// Reuses the next frame slot or adds one, and resets it except for root, which both callers set.
// Adding may move the list, so take references only afterwards.
int NewPanel(State& s) {
    if (s.panelCount == s.panels.size()) s.panels.emplace_back();
    PanelFrame& f = s.panels[s.panelCount];
    f.widgets.clear();
    f.panel = nullptr;
    f.order = (int)s.panelCount;
    f.depth = 0;
    f.alpha = 1.f;
    f.clipped = false;
    f.clip = {};
    f.softPx = Vector2(0.f);
    return (int)s.panelCount++;
}

bool AnchorEdge(const UIAnchorPoint& a, bool horizontal, const Ctx& ctx, float& out) {
    Vector4 r(0.f);
    switch (a.kind) {
        case UIAnchorPoint::Kind::None: return false;
        case UIAnchorPoint::Kind::Parent: r = ctx.parentRect; break;
        case UIAnchorPoint::Kind::Screen: r = ctx.root->screenRect; break;
        case UIAnchorPoint::Kind::Target: {
            UIWidget* t = a.target.get();
            if (!t) return false;  // target gone: the edge stays where it is
            r = RootRectOf(t, *ctx.root);
            break;
        }
    }
    // With a parent spanning -100 to 100, relative 0.75 and absolute 20 give 50 + 20 = 70.
    out = horizontal ? math::Lerp(r.x, r.z, a.relative) : math::Lerp(r.y, r.w, a.relative);
    out += a.absolute;
    return true;
}

// Turns up to four anchored edges into a size and a position. Two opposite edges set the size on
// that axis, one edge only moves the widget, none leaves the axis as it is.
void ApplyAnchors(UIWidget* w, const Ctx& ctx) {
    if (!w->isAnchored()) return;
    Transform* t = w->transform();
    Transform* parent = t->parent();
    // anchors work in root space; the edges are brought back into the parent's
    // space (rotations of anchored widgets are not supported, scales are)
    Matrix4x4 parentToRoot = parent ? ctx.root->rootInv * parent->localToWorldMatrix() : Matrix4x4(1.f);
    Matrix4x4 rootToParent = glm::inverse(parentToRoot);
    auto toParent = [&](float v, bool horizontal) {
        Vector4 p = rootToParent * (horizontal ? Vector4(v, 0, 0, 1) : Vector4(0, v, 0, 1));
        return horizontal ? p.x : p.y;
    };
    Vector3 pos = t->localPosition();
    Vector3 scale = t->localScale();
    Vector2 pv = w->pivotOffset();
    int newW = w->width(), newH = w->height();
    // A scale near zero would blow up the division below, so it counts as 1.
    float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.f;
    float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.f;

    float l = 0, r = 0, b = 0, tp = 0;
    bool hl = AnchorEdge(w->leftAnchor, true, ctx, l);
    bool hr = AnchorEdge(w->rightAnchor, true, ctx, r);
    bool hb = AnchorEdge(w->bottomAnchor, false, ctx, b);
    bool ht = AnchorEdge(w->topAnchor, false, ctx, tp);
    if (hl) l = toParent(l, true);
    if (hr) r = toParent(r, true);
    if (hb) b = toParent(b, false);
    if (ht) tp = toParent(tp, false);

    if (hl && hr) {
        // Edges at -90 and 90 with scale 1 and a pivot of 0.25 give a width of 180 and x = -90 +
        // 45 = -45.
        newW = std::max(0, (int)std::lround((r - l) / sx));
        pos.x = l + pv.x * newW * sx;
    } else if (hl) {
        pos.x = l + pv.x * newW * sx;
    } else if (hr) {
        pos.x = r - (1.f - pv.x) * newW * sx;
    }
    if (hb && ht) {
        newH = std::max(0, (int)std::lround((tp - b) / sy));
        pos.y = b + pv.y * newH * sy;
    } else if (hb) {
        pos.y = b + pv.y * newH * sy;
    } else if (ht) {
        pos.y = tp - (1.f - pv.y) * newH * sy;
    }
    if (newW != w->width() || newH != w->height()) w->SetDimensions(newW, newH);
    Vector3 old = t->localPosition();
    // Skipping tiny differences keeps the change stamp still, so Emit can go on using its cached
    // vertices.
    if (std::fabs(old.x - pos.x) > 1e-4f || std::fabs(old.y - pos.y) > 1e-4f) t->SetLocalPosition(pos);
}

}  // namespace

struct UIHierarchy::Impl {
// Adds an entry for either a widget that blocks the pointer or an object with a hit box, never
// both. Clip and panel order are copied in, so the entry does not depend on the panel list.
static void AddHit(State& s, const Ctx& ctx, GameObject* go, UIWidget* blocker, const Matrix4x4& toScreen, Vector4 rect,
            int depth, int order) {
    // A quad without area gives Contains nothing to reject with: if all corners coincide, each
    // cross product is 0 and any point would pass.
    if (rect.z - rect.x <= 0.f || rect.w - rect.y <= 0.f) return;
    UIHitEntry e;
    if (blocker) {
        e.blocker = blocker;
        e.alpha = blocker->layoutAlpha_;
    } else {
        e.object = go;
    }
    Quad(toScreen, rect, e.quad);
    if (ctx.panel >= 0) {
        const PanelFrame& f = s.panels[ctx.panel];
        e.clipped = f.clipped;
        e.clip = f.clip;
        e.panelDepth = f.depth;
        e.panelOrder = f.order;
    }
    e.depth = depth;
    e.order = order;
    s.hits.push_back(std::move(e));
}

// Visits one object and then its children, in the order follow target, panel, widgets, hit box,
// children. Each step sets up what the next ones read: the panel's index and alpha, then the first
// widget's rectangle and alpha.
static void Walk(GameObject* go, Ctx ctx, State& s, bool isRoot) {
    if (!go->activeSelf()) return;
    UIPanel* panel = nullptr;
    UIFollowTarget* follow = nullptr;
    UIHitBox* hit = nullptr;
    UIScrollView* scroll = nullptr;
    UIWidget* widgets[4];
    int nw = 0;
    Transform* tr = go->transform();
    for (auto& c : go->components()) {
        Component* p = c.get();
        if (p == tr) continue;
        switch (KindOf(p)) {
            case Kind::Widget:
                // Up to four enabled widgets per object take part; further ones are passed over.
                if (nw < 4 && static_cast<UIWidget*>(p)->enabled()) widgets[nw++] = static_cast<UIWidget*>(p);
                break;
            case Kind::Panel:
                if (static_cast<UIPanel*>(p)->enabled()) panel = static_cast<UIPanel*>(p);
                break;
            case Kind::Follow:
                if (static_cast<UIFollowTarget*>(p)->enabled()) follow = static_cast<UIFollowTarget*>(p);
                break;
            case Kind::HitBox:
                if (static_cast<UIHitBox*>(p)->enabled()) hit = static_cast<UIHitBox*>(p);
                break;
            case Kind::Scroll:
                if (static_cast<UIScrollView*>(p)->enabled()) scroll = static_cast<UIScrollView*>(p);
                break;
            case Kind::Root:
                if (!isRoot) return;  // a root inside a root is walked on its own
                break;
            case Kind::Other: break;
        }
    }

    if (follow) {
        // The target must move its object before any matrix below is taken. An invisible one drops
        // the whole subtree from drawing and from hits.
        if (s.layoutMode) follow->Apply(*ctx.root->root);
        if (!follow->visible()) return;
    }

    Matrix4x4 toScreen(1.f);
    bool haveMatrix = false;
    auto matrix = [&]() -> const Matrix4x4& {
        if (!haveMatrix) {
            toScreen = ctx.root->worldToScreen * tr->localToWorldMatrix();
            haveMatrix = true;
        }
        return toScreen;
    };

    if (panel) {
        int parentIdx = ctx.panel;
        int idx = NewPanel(s);
        PanelFrame& f = s.panels[idx];
        f.panel = panel;
        f.depth = panel->depth();
        f.alpha = ctx.alpha * panel->alpha();
        f.root = ctx.root;
        // A nested panel inherits the clip of its parent, and its own clip can only narrow it.
        if (parentIdx >= 0 && s.panels[parentIdx].clipped) {
            f.clipped = true;
            f.clip = s.panels[parentIdx].clip;
        }
        if (panel->hasClipping()) {
            Vector4 cr = panel->finalClipRegion();
            Vector4 local(cr.x - cr.z * 0.5f, cr.y - cr.w * 0.5f, cr.x + cr.z * 0.5f, cr.y + cr.w * 0.5f);
            Rect scr = ToRect(TransformRect(matrix(), local));
            f.clip = f.clipped ? Intersect(f.clip, scr) : scr;
            f.clipped = true;
            if (panel->clipping() == UIClipping::SoftClip) {
                Vector2 soft = panel->clipSoftness();
                // At 0.5 units per pixel, a softness of 10 units fades over 20 pixels.
                float pxPerUnit = 1.f / ctx.root->psa;
                f.softPx = Vector2(std::max(0.f, soft.x) * pxPerUnit, std::max(0.f, soft.y) * pxPerUnit);
            }
            ctx.parentRect = TransformRect(ctx.root->rootInv * tr->localToWorldMatrix(), local);
        }
        panel->screenClipped_ = f.clipped;
        panel->screenClip_ = f.clip;
        ctx.panel = idx;
        ctx.alpha = f.alpha;
    }

    UIWidget* first = nullptr;
    for (int i = 0; i < nw; ++i) {
        UIWidget* w = widgets[i];
        if (s.layoutMode) {
            ApplyAnchors(w, ctx);
            w->OnLayout(ctx.root->psa);
        }
        if (ctx.panel < 0) {
            // a root without a panel of its own (not awake yet): draw at depth 0
            int idx = NewPanel(s);
            s.panels[idx].root = ctx.root;
            ctx.panel = idx;
        }
        // Differs from builtAlpha_ when an ancestor has faded, which makes Emit refill the widget.
        w->layoutAlpha_ = ctx.alpha * w->alpha();
        w->order_ = s.order++;
        w->panel_ = s.panels[ctx.panel].panel;
        s.panels[ctx.panel].widgets.push_back(w);
        if (w->blocksPointer) AddHit(s, ctx, nullptr, w, matrix(), w->drawingDimensions(), w->depth(), w->order_);
        if (!first) first = w;
    }

    if (hit) {
        Vector4 rect;
        if (hit->followWidget && first) rect = first->drawingDimensions();
        else rect = Vector4(hit->center.x - hit->size.x * 0.5f, hit->center.y - hit->size.y * 0.5f,
                            hit->center.x + hit->size.x * 0.5f, hit->center.y + hit->size.y * 0.5f);
        // A box that follows a widget is dropped when there is none. With a widget present it
        // shares its depth and order, so it ranks in the hit list where the widget is drawn.
        if (!hit->followWidget || first)
            AddHit(s, ctx, go, nullptr, matrix(), rect, first ? first->depth() : hit->depth,
                   first ? first->order_ : s.order++);
    }
    if (scroll && panel && panel->hasClipping() && ctx.panel >= 0) {
        // the view itself takes drags that start between its items
        const PanelFrame& f = s.panels[ctx.panel];
        UIHitEntry e;
        e.object = go;
        e.quad[0] = Vector2(f.clip.x, f.clip.y);
        e.quad[1] = Vector2(f.clip.x, f.clip.yMax());
        e.quad[2] = Vector2(f.clip.xMax(), f.clip.yMax());
        e.quad[3] = Vector2(f.clip.xMax(), f.clip.y);
        e.clipped = true;
        e.clip = f.clip;
        e.panelDepth = f.depth;
        e.panelOrder = f.order;
        // The lowest possible depth puts this entry behind the other hits of the same panel.
        e.depth = INT_MIN;
        e.order = -1;
        if (f.clip.width > 0 && f.clip.height > 0) s.hits.push_back(std::move(e));
    }

    // The first widget becomes the parent for alpha and anchors. This comes after its own anchors
    // have been applied, so children are laid out against the final rectangle.
    if (first) {
        ctx.alpha = first->layoutAlpha_;
        ctx.parentRect = RootRectOf(first, *ctx.root);
    }
    const auto& children = go->children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i].get(), ctx, s, false);
}

static void Collect(State& s) {
    s.panelCount = 0;
    s.hits.clear();
    s.order = 0;
    const auto& list = UIRoot::list();
    s.roots.clear();
    s.roots.reserve(list.size());
    const int sw = Screen::width(), sh = Screen::height();
    for (UIRoot* root : list) {
        GameObject* go = root->gameObject();
        if (!go || !go->activeInHierarchy() || !root->enabled() || root->IsDestroying()) continue;
        RootCtx rc;
        rc.root = root;
        rc.psa = root->pixelSizeAdjustment();
        rc.rootInv = glm::inverse(go->transform()->localToWorldMatrix());
        // The root's origin lands in the middle of the screen: at width 1000 and 0.5 units per
        // pixel, x = 100 maps to 500 + 200 = 700.
        Matrix4x4 toScreen = glm::translate(Matrix4x4(1.f), Vector3(sw * 0.5f, sh * 0.5f, 0.f)) *
                             glm::scale(Matrix4x4(1.f), Vector3(1.f / rc.psa, 1.f / rc.psa, 1.f));
        rc.worldToScreen = toScreen * rc.rootInv;
        rc.screenRect = root->screenRect();
        // Bits 0 to 20 hold the width, 21 to 41 the height and the rest manualHeight, so a width
        // below 2097152 cannot run into the height.
        rc.screenKey = (uint64_t)(uint32_t)sw | ((uint64_t)(uint32_t)sh << 21) |
                       ((uint64_t)(uint32_t)root->manualHeight << 42);
        s.roots.push_back(rc);
    }
    // A separate loop, since the walk keeps pointers into the roots list, which must not grow any
    // more.
    for (const RootCtx& rc : s.roots) {
        Ctx ctx;
        ctx.root = &rc;
        ctx.parentRect = rc.screenRect;
        Walk(rc.root->gameObject(), ctx, s, true);
    }
    // Front to back, the reverse of Emit's drawing order, so the first entry containing a point is
    // the one on top.
    std::stable_sort(s.hits.begin(), s.hits.end(), [](const UIHitEntry& a, const UIHitEntry& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
        if (a.panelOrder != b.panelOrder) return a.panelOrder > b.panelOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order > b.order;
    });
}

static void RebuildScreenVertices(UIWidget* w, const RootCtx& root, std::vector<Vector3>& verts, std::vector<Vector2>& uvs,
                           std::vector<Color>& cols, std::vector<UIVertex>& out, Rect& bounds, Rect& screenRect,
                           bool snap) {
    const Matrix4x4 m = root.worldToScreen * w->transform()->localToWorldMatrix();
    Vector2 shift(0.f);
    if (snap) {
        // Moves the vertices by one common fraction: an origin at 100.4 shifts them all by -0.4,
        // so the shape is kept.
        Vector4 o = m * Vector4(0, 0, 0, 1);
        shift = Vector2(std::round(o.x) - o.x, std::round(o.y) - o.y);
    }
    const size_t n = verts.size();
    out.resize(n);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& v = verts[i];
        // the matrix has no projection: x and y are linear in the vertex
        float x = m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] + shift.x;
        float y = m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] + shift.y;
        out[i].position = Vector2(x, y);
        out[i].uv = uvs[i];
        out[i].color = cols[i];
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bounds = n ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    screenRect = ToRect(TransformRect(m, w->drawingDimensions()));
}

// Alpha share for a vertex near a soft edge. Between 100 and 300 with a softness of 40, a vertex
// at 110 gets 10 / 40 = 0.25; outside it is 0, and from 40 pixels inwards it is 1.
static float SoftFactor(float v, float lo, float hi, float soft) {
    if (soft <= 0.f) return 1.f;
    float f = std::min(v - lo, hi - v) / soft;
    return f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
}

static void Emit(State& s) {
    auto& calls = UIDrawList::calls();
    s.stats = {};
    s.panelOrder.resize(s.panelCount);
    std::iota(s.panelOrder.begin(), s.panelOrder.end(), 0);
    std::stable_sort(s.panelOrder.begin(), s.panelOrder.end(),
                     [&](int a, int b) { return s.panels[a].depth < s.panels[b].depth; });
    s.filling = true;
    for (int pi : s.panelOrder) {
        PanelFrame& f = s.panels[pi];
        ++s.stats.panels;
        std::stable_sort(f.widgets.begin(), f.widgets.end(),
                         [](const UIWidget* a, const UIWidget* b) { return a->depth() < b->depth(); });
        if (f.panel) f.panel->widgets_.clear();
        // The batching test compares with this, so a panel never adds to a call of the previous
        // panel, whose clip may differ.
        const size_t firstCall = calls.size();
        const bool soft = f.softPx.x > 0.f || f.softPx.y > 0.f;
        for (UIWidget* w : f.widgets) {
            if (f.panel) f.panel->widgets_.emplace_back(w);
            if (w->changed_ || w->layoutAlpha_ != w->builtAlpha_ || w->GeometryOutdated()) {
                w->geomVerts_.clear();
                w->geomUVs_.clear();
                w->geomCols_.clear();
                w->OnFill(w->geomVerts_, w->geomUVs_, w->geomCols_);
                // Rounded down to whole quads: 10 vertices with 10 colours but 6 uvs give 8 here
                // and 4 after the shortest list is considered.
                size_t n = w->geomVerts_.size() / 4 * 4;
                if (n != w->geomVerts_.size() || w->geomUVs_.size() != w->geomVerts_.size() ||
                    w->geomCols_.size() != w->geomVerts_.size()) {
                    ui_detail::LogOnce("UI widget '" + w->gameObject()->name() +
                                       "' filled mismatched vertex, uv and colour lists; only whole quads are drawn");
                    n = std::min({n, w->geomUVs_.size(), w->geomCols_.size()}) / 4 * 4;
                    w->geomVerts_.resize(n);
                    w->geomUVs_.resize(n);
                    w->geomCols_.resize(n);
                }
                w->changed_ = false;
                w->builtAlpha_ = w->layoutAlpha_;
                w->screenDirty_ = true;
                ++s.stats.widgetsFilled;
            }
            const uint64_t stamp = w->transform()->changeStamp();
            // Stamp, screen key and dirty flag stand for the inputs of the screen vertices:
            // transform, screen and geometry.
            if (w->screenDirty_ || stamp != w->builtStamp_ || f.root->screenKey != w->builtScreenKey_) {
                RebuildScreenVertices(w, *f.root, w->geomVerts_, w->geomUVs_, w->geomCols_, w->screenVerts_,
                                      w->vertexBounds_, w->screenRect_, w->snapsToPixels());
                w->builtStamp_ = stamp;
                w->builtScreenKey_ = f.root->screenKey;
                w->screenDirty_ = false;
                ++s.stats.widgetsTransformed;
            }
            if (w->screenVerts_.empty()) continue;
            // Culling comes after the refresh above because vertexBounds_ must be current.
            if (f.clipped && !Overlaps(w->vertexBounds_, f.clip)) {
                ++s.stats.widgetsCulled;
                continue;
            }
            std::shared_ptr<Texture> tex = w->mainTexture();
            // Only neighbours in drawing order are joined; merging across another texture would
            // change what lies on top.
            if (calls.size() == firstCall || calls.back().texture != tex) {
                UIDrawCall call;
                call.texture = std::move(tex);
                call.clipped = f.clipped;
                call.clip = f.clip;
                calls.push_back(std::move(call));
            }
            auto& dst = calls.back().vertices;
            const size_t start = dst.size();
            dst.insert(dst.end(), w->screenVerts_.begin(), w->screenVerts_.end());
            // Fades the copies in the draw call, not the widget's cached vertices, so the factor
            // does not pile up over frames.
            if (soft) {
                for (size_t i = start; i < dst.size(); ++i) {
                    UIVertex& v = dst[i];
                    v.color.a *= SoftFactor(v.position.x, f.clip.x, f.clip.xMax(), f.softPx.x) *
                                 SoftFactor(v.position.y, f.clip.y, f.clip.yMax(), f.softPx.y);
                }
            }
            // Not reached by empty or culled widgets, so the stamp tells which ones were really
            // drawn in this layout.
            w->drawnLayout_ = s.layouts;
            ++s.stats.widgetsDrawn;
        }
        if (f.panel) f.panel->drawCalls_ = (int)(calls.size() - firstCall);
    }
    s.filling = false;
    s.stats.drawCalls = (int)calls.size();
    for (auto& c : calls) s.stats.vertices += (int)c.vertices.size();
}

};

bool UIHitEntry::Contains(Vector2 p) const {
    if (clipped && !clip.Contains(p)) return false;
    // inside when on the same side of every edge (either winding)
    bool pos = false, neg = false;
    // For the quad (0,0), (0,10), (10,10), (10,0), the point (15,5) gives -150 at the first edge
    // and +50 at the third, so it is outside. A point exactly on an edge gives 0 there and counts
    // as inside.
    for (int i = 0; i < 4; ++i) {
        Vector2 a = quad[i], b = quad[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
    }
    return !(pos && neg);
}

// Collect runs before Emit, which needs the panels, alphas and order it leaves behind. The call
// list is emptied first, so Emit appends to nothing old.
void UIHierarchy::Layout() {
    State& s = S();
    UIDrawList::Clear();
    ++s.layouts;
    s.layoutMode = true;
    Impl::Collect(s);
    s.layoutMode = false;
    Impl::Emit(s);
}

// Refreshes the hits for objects that changed since the last layout. The new alphas are stored on
// the widgets, but the draw list is untouched.
void UIHierarchy::BuildHitList() {
    State& s = S();
    s.layoutMode = false;
    Impl::Collect(s);
}

const std::vector<UIHitEntry>& UIHierarchy::hitList() { return S().hits; }
uint32_t UIHierarchy::layoutCount() { return S().layouts; }
bool UIHierarchy::filling() { return S().filling; }

const UIPanel::Stats& UIPanel::stats() { return S().stats; }

}  // namespace engine
