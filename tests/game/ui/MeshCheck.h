// Helpers for the interface image tests: a mesh as a list of quads, expected
// quads written as a rectangle plus the texture coordinate of each corner,
// and comparisons with a small float tolerance.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sprite_test {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kEps = 1e-4f;

struct Mesh {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    size_t quadCount() const { return verts.size() / 4; }
};

// Corners in the mesh order: bottom-left, top-left, top-right, bottom-right.
struct Quad {
    float x0, y0, x1, y1;
    Vector2 uv[4];
};

inline std::string Str(Vector2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}
inline std::string Str(const Color& c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return s.str();
}

inline bool Near(float a, float b, float eps = kEps) { return std::fabs(a - b) <= eps; }
inline bool Near(Vector2 a, Vector2 b, float eps = kEps) { return Near(a.x, b.x, eps) && Near(a.y, b.y, eps); }
inline bool Near(const Color& a, const Color& b, float eps = kEps) {
    return Near(a.r, b.r, eps) && Near(a.g, b.g, eps) && Near(a.b, b.b, eps) && Near(a.a, b.a, eps);
}

// The mesh is well formed and its quads are exactly `expected`, in order.
inline void ExpectQuads(const Mesh& m, const std::vector<Quad>& expected, float posEps = 1e-3f) {
    ASSERT_EQ(m.verts.size(), m.uvs.size());
    ASSERT_EQ(m.verts.size(), m.cols.size());
    ASSERT_EQ(m.verts.size() % 4, 0u);
    ASSERT_EQ(m.quadCount(), expected.size());
    for (size_t q = 0; q < expected.size(); ++q) {
        const Quad& e = expected[q];
        Vector2 corners[4] = {{e.x0, e.y0}, {e.x0, e.y1}, {e.x1, e.y1}, {e.x1, e.y0}};
        for (int k = 0; k < 4; ++k) {
            Vector3 v = m.verts[q * 4 + k];
            EXPECT_TRUE(Near(Vector2(v.x, v.y), corners[k], posEps))
                << "quad " << q << " corner " << k << ": position " << Str(Vector2(v.x, v.y)) << ", expected "
                << Str(corners[k]);
            EXPECT_EQ(v.z, 0.f);
            EXPECT_TRUE(Near(m.uvs[q * 4 + k], e.uv[k]))
                << "quad " << q << " corner " << k << ": uv " << Str(m.uvs[q * 4 + k]) << ", expected "
                << Str(e.uv[k]);
        }
    }
}

// Free vertex positions (for radial cuts, whose quads are not rectangles).
inline void ExpectVertices(const Mesh& m, const std::vector<Vector2>& pos, const std::vector<Vector2>& uvs,
                           float posEps = 1e-3f) {
    ASSERT_EQ(m.verts.size(), pos.size());
    ASSERT_EQ(m.uvs.size(), uvs.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        EXPECT_TRUE(Near(Vector2(m.verts[i].x, m.verts[i].y), pos[i], posEps))
            << "vertex " << i << ": " << Str(Vector2(m.verts[i].x, m.verts[i].y)) << ", expected " << Str(pos[i]);
        EXPECT_TRUE(Near(m.uvs[i], uvs[i])) << "vertex " << i << ": uv " << Str(m.uvs[i]) << ", expected "
                                            << Str(uvs[i]);
    }
}

inline void ExpectAllColours(const Mesh& m, const Color& c) {
    for (size_t i = 0; i < m.cols.size(); ++i)
        EXPECT_TRUE(Near(m.cols[i], c)) << "vertex " << i << ": colour " << Str(m.cols[i]) << ", expected " << Str(c);
}

// A nine-slice region: column edges X, row edges Y and the texture column and
// row under each edge as they appear from left to right and bottom to top.
struct Grid {
    float X[4], Y[4], U[4], V[4];
};

// The region's cells as quads, column by column, each column bottom to top.
inline void AppendGrid(std::vector<Quad>& out, const Grid& g, bool skipCentre = false) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (skipCentre && i == 1 && j == 1) continue;
            out.push_back({g.X[i], g.Y[j], g.X[i + 1], g.Y[j + 1],
                           {{g.U[i], g.V[j]}, {g.U[i], g.V[j + 1]}, {g.U[i + 1], g.V[j + 1]}, {g.U[i + 1], g.V[j]}}});
        }
}

}  // namespace sprite_test
