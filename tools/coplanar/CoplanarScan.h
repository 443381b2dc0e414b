// Finds surfaces of different objects that lie in one plane, face the same way
// and overlap: the depth test cannot order them, so the winner changes pixel by
// pixel and with every camera step (striped, flickering floors and trims).
// Used by the coplanar_scan tool and the test on the shipped hospital.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace coplanar {

using DVec3 = std::array<double, 3>;

// One drawn object's triangles in world space, three corners each.
struct Surface {
    std::string path;      // object names from the scene root down, "/"-joined
    bool blended = false;  // drawn with blending: fights the same way, listed apart
    // how a pixel of it looks when that does not depend on where in the surface
    // it is (untextured, one colour); "" otherwise. Two surfaces with the same
    // look fight without a visible seam.
    std::string look;
    // hides what lies behind it from the camera: opaque and standing still
    // (figures walk about, so what they cover now shows a moment later)
    bool covers = true;
    std::vector<DVec3> corners;
};

struct Options {
    double planeTolerance = 1e-4;   // m: corners this near the other plane count as in it
    double normalTolerance = 1e-3;  // rad between the two normals
    double minArea = 1e-6;          // m²: less is two triangles touching along an edge
    // the directions the cameras look along (orthographic, never turned): a
    // face turned away from all of them is culled and cannot fight; empty:
    // every face counts
    std::vector<DVec3> views;
};

// Every overlap between two surfaces, summed over their triangles.
struct PairReport {
    int a = 0, b = 0;      // indices into the surfaces, a < b
    int trianglePairs = 0;
    double area = 0;       // m² of overlap, summed over triangle pairs
    double largest = 0;    // m² of the largest single overlap
    bool alike = false;    // both look the same: no seam shows
    bool seen = true;      // some of the overlap is in sight of a camera (Options::views)
    DVec3 normal{};
    std::vector<DVec3> samples;  // points of the overlap, for the sight test
    DVec3 at{};            // a corner of the triangle with the largest overlap
};

namespace detail {

inline DVec3 Sub(const DVec3& a, const DVec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline double Dot(const DVec3& a, const DVec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline DVec3 Cross(const DVec3& a, const DVec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

struct Tri {
    int owner;
    DVec3 p[3];
    DVec3 n;  // unit, the side it is seen from (culling hides the other)
    double d; // n · p
    DVec3 lo, hi;
};

using P2 = std::array<double, 2>;

// The part of convex polygon `subject` inside triangle `clip` (both in 2D,
// counter-clockwise), Sutherland–Hodgman against the three edges; its area.
inline double ClippedArea(std::vector<P2>& subject, const P2 clip[3]) {
    std::vector<P2> next;
    for (int e = 0; e < 3 && !subject.empty(); ++e) {
        const P2 a = clip[e], b = clip[(e + 1) % 3];
        auto side = [&](const P2& p) { return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]); };
        next.clear();
        for (size_t i = 0; i < subject.size(); ++i) {
            const P2& cur = subject[i];
            const P2& prev = subject[(i + subject.size() - 1) % subject.size()];
            const double sc = side(cur), sp = side(prev);
            if ((sc >= 0) != (sp >= 0)) {
                const double t = sp / (sp - sc);
                next.push_back({prev[0] + (cur[0] - prev[0]) * t, prev[1] + (cur[1] - prev[1]) * t});
            }
            if (sc >= 0) next.push_back(cur);
        }
        subject.swap(next);
    }
    double area = 0;
    for (size_t i = 0; i < subject.size(); ++i) {
        const P2& p = subject[i];
        const P2& q = subject[(i + 1) % subject.size()];
        area += p[0] * q[1] - q[0] * p[1];
    }
    return std::abs(area) * 0.5;
}

// Overlap area of two triangles already known to share a plane with normal n;
// `inside` gets a few points of the overlap (world space, in t's plane).
inline double OverlapArea(const Tri& t, const Tri& u, std::vector<DVec3>* inside = nullptr) {
    // an orthonormal frame of the plane; (x, y) counter-clockwise seen from n
    DVec3 ref = std::abs(t.n[0]) < 0.9 ? DVec3{1, 0, 0} : DVec3{0, 1, 0};
    DVec3 x = Cross(ref, t.n);
    const double len = std::sqrt(Dot(x, x));
    x = {x[0] / len, x[1] / len, x[2] / len};
    const DVec3 y = Cross(t.n, x);
    auto flat = [&](const DVec3& p) { return P2{Dot(p, x), Dot(p, y)}; };
    auto ccw = [](P2 v[3]) {
        const double s = (v[1][0] - v[0][0]) * (v[2][1] - v[0][1]) - (v[1][1] - v[0][1]) * (v[2][0] - v[0][0]);
        if (s < 0) std::swap(v[1], v[2]);
    };
    P2 a[3] = {flat(t.p[0]), flat(t.p[1]), flat(t.p[2])};
    P2 b[3] = {flat(u.p[0]), flat(u.p[1]), flat(u.p[2])};
    ccw(a);
    ccw(b);
    std::vector<P2> poly = {b[0], b[1], b[2]};
    const double area = ClippedArea(poly, a);
    if (inside && !poly.empty()) {
        P2 c{0, 0};
        for (const P2& q : poly) c = {c[0] + q[0] / poly.size(), c[1] + q[1] / poly.size()};
        auto world = [&](const P2& q) {
            return DVec3{x[0] * q[0] + y[0] * q[1] + t.n[0] * t.d, x[1] * q[0] + y[1] * q[1] + t.n[1] * t.d,
                         x[2] * q[0] + y[2] * q[1] + t.n[2] * t.d};
        };
        inside->push_back(world(c));
        for (const P2& q : poly) inside->push_back(world({(c[0] + q[0]) / 2, (c[1] + q[1]) / 2}));
        // along every edge, just inside: a strip of it sticking out from under a
        // cover is where a seam shows (every 10 cm, at most 200 an edge)
        for (size_t i = 0; i < poly.size(); ++i) {
            const P2 &e0 = poly[i], &e1 = poly[(i + 1) % poly.size()];
            const double len = std::hypot(e1[0] - e0[0], e1[1] - e0[1]);
            const int n = std::clamp((int)(len / 0.1), 2, 200);
            for (int k = 0; k < n; ++k) {
                const double f = (k + 0.5) / n;
                const P2 e{e0[0] + (e1[0] - e0[0]) * f, e0[1] + (e1[1] - e0[1]) * f};
                const double toCentre = std::hypot(c[0] - e[0], c[1] - e[1]);
                if (toCentre < 1e-9) continue;
                const double in = std::min(0.01, 0.3 * toCentre) / toCentre;
                inside->push_back(world({e[0] + (c[0] - e[0]) * in, e[1] + (c[1] - e[1]) * in}));
            }
        }
    }
    return area;
}

struct CellKey {
    int64_t k[4];
    bool operator==(const CellKey& o) const {
        return k[0] == o.k[0] && k[1] == o.k[1] && k[2] == o.k[2] && k[3] == o.k[3];
    }
    bool operator<(const CellKey& o) const { return std::lexicographical_compare(k, k + 4, o.k, o.k + 4); }
};
struct CellHash {
    size_t operator()(const CellKey& c) const {
        uint64_t h = 1469598103934665603ull;
        for (int64_t v : c.k) h = (h ^ (uint64_t)v) * 1099511628211ull;
        return (size_t)h;
    }
};

}  // namespace detail

namespace detail {

constexpr size_t kMaxSamples = 20000;  // per pair of surfaces

// Whether the ray from `o` along `d` meets the triangle (Möller–Trumbore).
inline bool RayHits(const DVec3& o, const DVec3& d, const DVec3& p0, const DVec3& p1, const DVec3& p2) {
    const DVec3 e1 = Sub(p1, p0), e2 = Sub(p2, p0);
    const DVec3 h = Cross(d, e2);
    const double det = Dot(e1, h);
    if (std::abs(det) < 1e-12) return false;
    const double inv = 1.0 / det;
    const DVec3 s = Sub(o, p0);
    const double u = Dot(s, h) * inv;
    if (u < 0 || u > 1) return false;
    const DVec3 q = Cross(s, e1);
    const double v = Dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    return Dot(e2, q) * inv > 1e-6;
}

// Marks each pair seen when one of its sample points, lifted a hair off its
// plane, has a clear line to a camera looking along one of `views`: nothing
// drawn facing that camera lies between. Without views every pair counts as seen.
inline void SightTest(const std::vector<Surface>& surfaces, std::vector<PairReport>& pairs,
                      const std::vector<DVec3>& views) {
    if (views.empty()) return;
    struct Box {
        DVec3 lo, hi;
    };
    std::vector<Box> boxes(surfaces.size());
    for (size_t i = 0; i < surfaces.size(); ++i) {
        Box b{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
        for (const DVec3& c : surfaces[i].corners)
            for (int k = 0; k < 3; ++k) {
                b.lo[k] = std::min(b.lo[k], c[k]);
                b.hi[k] = std::max(b.hi[k], c[k]);
            }
        boxes[i] = b;
    }
    auto boxHit = [](const Box& b, const DVec3& o, const DVec3& d) {
        double t0 = 0, t1 = 1e30;
        for (int k = 0; k < 3; ++k) {
            if (std::abs(d[k]) < 1e-12) {
                if (o[k] < b.lo[k] - 1e-6 || o[k] > b.hi[k] + 1e-6) return false;
                continue;
            }
            double a = (b.lo[k] - 1e-6 - o[k]) / d[k], c = (b.hi[k] + 1e-6 - o[k]) / d[k];
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
            if (t0 > t1) return false;
        }
        return true;
    };
    auto clear = [&](const DVec3& from, const DVec3& view) {
        const DVec3 d{-view[0], -view[1], -view[2]};
        for (size_t i = 0; i < surfaces.size(); ++i) {
            if (!surfaces[i].covers || !boxHit(boxes[i], from, d)) continue;
            const auto& c = surfaces[i].corners;
            for (size_t k = 0; k + 2 < c.size(); k += 3) {
                const DVec3 n = Cross(Sub(c[k + 1], c[k]), Sub(c[k + 2], c[k]));
                if (Dot(n, view) >= 0) continue;  // culled: hides nothing
                if (RayHits(from, d, c[k], c[k + 1], c[k + 2])) return false;
            }
        }
        return true;
    };
    for (PairReport& r : pairs) {
        r.seen = false;
        for (const DVec3& v : views) {
            if (Dot(r.normal, v) >= -1e-3) continue;
            for (const DVec3& p : r.samples) {
                const DVec3 from{p[0] + r.normal[0] * 2e-4, p[1] + r.normal[1] * 2e-4, p[2] + r.normal[2] * 2e-4};
                if (clear(from, v)) {
                    r.seen = true;
                    r.at = p;
                    break;
                }
            }
            if (r.seen) break;
        }
    }
}

}  // namespace detail

// Pairs of surfaces with coplanar, same-facing, overlapping triangles.
inline std::vector<PairReport> Scan(const std::vector<Surface>& surfaces, const Options& o = {}) {
    using namespace detail;
    std::vector<Tri> tris;
    for (int s = 0; s < (int)surfaces.size(); ++s) {
        const auto& c = surfaces[s].corners;
        for (size_t i = 0; i + 2 < c.size(); i += 3) {
            Tri t{s, {c[i], c[i + 1], c[i + 2]}, {}, 0, {}, {}};
            const DVec3 n = Cross(Sub(t.p[1], t.p[0]), Sub(t.p[2], t.p[0]));
            const double len = std::sqrt(Dot(n, n));
            if (len * 0.5 < o.minArea) continue;  // a sliver cannot show a stripe
            t.n = {n[0] / len, n[1] / len, n[2] / len};
            if (!o.views.empty() &&
                std::none_of(o.views.begin(), o.views.end(), [&](const DVec3& v) { return Dot(t.n, v) < -1e-3; }))
                continue;  // turned away from (or edge-on to) every camera
            t.d = Dot(t.n, t.p[0]);
            for (int k = 0; k < 3; ++k) {
                t.lo[k] = std::min({t.p[0][k], t.p[1][k], t.p[2][k]});
                t.hi[k] = std::max({t.p[0][k], t.p[1][k], t.p[2][k]});
            }
            tris.push_back(t);
        }
    }
    // cells of the (normal, offset) space a little larger than the tolerances:
    // triangles in one plane fall into the same or neighbouring cells
    const double nCell = 2 * o.normalTolerance, dCell = 2 * o.planeTolerance;
    auto keyOf = [&](const Tri& t) {
        return CellKey{{(int64_t)std::floor(t.n[0] / nCell), (int64_t)std::floor(t.n[1] / nCell),
                        (int64_t)std::floor(t.n[2] / nCell), (int64_t)std::floor(t.d / dCell)}};
    };
    std::unordered_map<CellKey, std::vector<int>, CellHash> cells;
    for (int i = 0; i < (int)tris.size(); ++i) cells[keyOf(tris[i])].push_back(i);

    const double cosTol = std::cos(o.normalTolerance);
    auto coplanar = [&](const Tri& t, const Tri& u) {
        if (Dot(t.n, u.n) < cosTol) return false;
        for (int k = 0; k < 3; ++k)
            if (std::abs(Dot(t.n, u.p[k]) - t.d) > o.planeTolerance ||
                std::abs(Dot(u.n, t.p[k]) - u.d) > o.planeTolerance)
                return false;
        return true;
    };
    std::map<std::pair<int, int>, PairReport> pairs;
    std::vector<int> group;
    for (const auto& [key, members] : cells) {
        // this cell against itself and every neighbour ordered after it, so each
        // pair of cells is looked at once
        group.clear();
        for (int m = 0; m < 81; ++m) {
            CellKey nb = key;
            int code = m;
            for (int k = 0; k < 4; ++k, code /= 3) nb.k[k] += code % 3 - 1;
            if (key < nb || nb == key) {
                auto it = cells.find(nb);
                if (it == cells.end()) continue;
                for (int i : it->second) group.push_back(i * 2 + (nb == key ? 0 : 1));
            }
        }
        // sweep along x: only triangles whose boxes meet are compared
        std::sort(group.begin(), group.end(), [&](int a, int b) { return tris[a / 2].lo[0] < tris[b / 2].lo[0]; });
        const double eps = o.planeTolerance;
        for (size_t i = 0; i < group.size(); ++i) {
            const Tri& t = tris[group[i] / 2];
            for (size_t j = i + 1; j < group.size(); ++j) {
                const Tri& u = tris[group[j] / 2];
                if (u.lo[0] > t.hi[0] + eps) break;
                // a pair from two neighbour cells is that neighbour pair's business when
                // neither triangle lives in this cell
                if ((group[i] & 1) && (group[j] & 1)) continue;
                if (t.owner == u.owner) continue;
                if (u.lo[1] > t.hi[1] + eps || t.lo[1] > u.hi[1] + eps || u.lo[2] > t.hi[2] + eps ||
                    t.lo[2] > u.hi[2] + eps)
                    continue;
                if (!coplanar(t, u)) continue;
                const int a = std::min(t.owner, u.owner), b = std::max(t.owner, u.owner);
                PairReport& r = pairs[{a, b}];
                const size_t had = r.samples.size();
                const double area = OverlapArea(t, u, r.samples.size() < kMaxSamples ? &r.samples : nullptr);
                if (area < o.minArea) {
                    r.samples.resize(had);
                    if (!r.trianglePairs) pairs.erase({a, b});
                    continue;
                }
                r.normal = t.n;
                if (area > r.largest) {
                    r.largest = area;
                    r.at = t.p[0];
                }
                r.a = a;
                r.b = b;
                ++r.trianglePairs;
                r.area += area;
            }
        }
    }
    std::vector<PairReport> out;
    for (auto& [k, r] : pairs) {
        r.alike = !surfaces[r.a].look.empty() && surfaces[r.a].look == surfaces[r.b].look;
        out.push_back(r);
    }
    SightTest(surfaces, out, o.views);
    return out;
}

// "Root/Child/Leaf" of an object.
inline std::string PathOf(const engine::GameObject* go) {
    std::string path;
    for (; go; go = go->parent()) path = path.empty() ? go->name() : go->name() + "/" + path;
    return path;
}

// Every renderer the game draws now: enabled, active, with a mesh, on a
// layer some camera draws. Hidden ones cannot fight. `views` gets the view
// directions of the cameras when all of them are orthographic (a perspective
// one sees faces of every direction: then it is left empty).
inline std::vector<Surface> CollectScene(std::vector<DVec3>* views = nullptr) {
    int mask = 0;
    bool perspective = false;
    std::vector<DVec3> dirs;
    for (engine::Camera* c : engine::Camera::allCameras()) {
        if (!c || !c->gameObject()->activeInHierarchy() || !c->enabled()) continue;
        mask |= c->cullingMask;
        const engine::Vector3 f = c->transform()->forward();
        dirs.push_back({f.x, f.y, f.z});
        perspective = perspective || !c->orthographic;
    }
    if (views) *views = perspective ? std::vector<DVec3>{} : dirs;
    std::vector<Surface> out;
    for (engine::MeshRenderer* r : engine::MeshRenderer::all()) {
        const engine::GameObject* go = r->gameObject();
        if (!r->enabled() || !go || !go->activeInHierarchy() || go->IsDestroying() || r->IsDestroying()) continue;
        if (!go->scene() || go->scene()->isLoading()) continue;
        const int layer = go->layer();
        if (layer >= 0 && layer <= 31 && !(((unsigned)mask >> layer) & 1u)) continue;
        engine::MeshFilter* f = r->meshFilter();
        const engine::Mesh* mesh = f && f->sharedMesh() ? f->sharedMesh().get() : nullptr;
        if (!mesh || mesh->indices.empty()) continue;
        Surface s;
        s.path = PathOf(go);
        s.covers = !go->GetComponentInParent<engine::NavMeshAgent>();
        const auto& mats = r->sharedMaterials();
        s.blended = !mats.empty() && mats[0] && engine::BlendOf(*mats[0]) != engine::BlendMode::Opaque;
        bool plain = mesh->colors.empty();
        for (const auto& m : mats) {
            if (!m || !m->texture.empty() || !m->textures.empty()) {
                plain = false;
                break;
            }
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s %.4f %.4f %.4f %.4f %d;", m->shader.c_str(), m->color.r, m->color.g,
                          m->color.b, m->color.a, m->renderQueue);
            s.look += buf;
            for (const auto& [k, v] : m->floats) s.look += k + "=" + std::to_string(v) + ";";
            for (const auto& [k, c] : m->colors)
                s.look += k + "=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
        }
        if (!plain || mats.empty()) s.look.clear();
        s.covers = s.covers && !s.blended;
        const engine::Matrix4x4& model = r->transform()->localToWorldMatrix();
        s.corners.reserve(mesh->indices.size());
        for (uint32_t i : mesh->indices) {
            if (i >= mesh->vertices.size()) break;
            const engine::Vector4 w = model * engine::Vector4(mesh->vertices[i], 1.f);
            s.corners.push_back({w.x, w.y, w.z});
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace coplanar
