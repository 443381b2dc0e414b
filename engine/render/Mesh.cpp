// Mesh primitives, JSON mesh descriptions and the checks that keep a broken
// description from reaching a back end.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Builds triangle meshes from three sources: generated primitives, JSON files and inline JSON
// objects. Resolve picks the source by the kind of value it is given. Both JSON routes meet in
// FromJson, which reads the arrays, has Validate check them and only then derives normals and
// bounds. The generators append through Builder and stack their rows from bottom to top.
// Primitives and inline meshes sit in static caches, so an edit to one shows wherever it is used.
// One mutex guards the inline cache and the log-once set.
constexpr float kPi = 3.14159265358979f;
// Tessellation of the round primitives: at the game's zoom a 1 m pillar is
// about 50 pixels across at 2400x1080, and 16 sides keep its outline within
// half a pixel of a circle; a software rasteriser pays for every triangle of
// the hundreds of heads, lamps and pillars on screen. kSegments a multiple
// of 4 (the bounds touch the axes), kRings even (the capsule splits at the equator).
constexpr int kSegments = 16;
constexpr int kRings = 10;
// The coarse version of each round primitive, for when it is drawn small:
// an 8-sided outline strays from the circle by 0.076 of the radius, so
// below 6 pixels of radius it is within half a pixel of the fine one.
constexpr int kCoarseSegments = 8;
// The coarse counts keep the rules of the fine ones: 8 is a multiple of 4 and 6 is even, so the
// bounds stay equal and the capsule still has an equator row to split.
constexpr int kCoarseRings = 6;
constexpr float kCoarseBelowPixels = 6.f;

struct Tessellation {
    int segments = kSegments;
    int rings = kRings;
};

// Appends to the mesh it refers to and owns nothing. Inside Add the parameter `t` is the texture
// coordinate and hides the tessellation member of the same name.
struct Builder {
    Mesh& m;
    Tessellation t{};
    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        // Callers may pass a normal of any length except zero.
        m.normals.push_back(glm::normalize(n));
        m.uv.push_back(t);
        return (uint32_t)m.vertices.size() - 1;
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // Corners as a viewer outside sees them: bottom-left, top-left, top-right, bottom-right.
    void Quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
        Tri(bl, tl, tr);
        Tri(bl, tr, br);
    }
};

void BuildCube(Mesh& m) {
    Builder b{m};
    struct Face {
        Vector3 n, up;
    };
    // No corner is shared between faces, because each face needs its own normal and its own 0..1
    // texture square: 6 * 4 = 24 vertices for 8 corners.
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                          {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}};
    for (const Face& f : faces) {
        // the viewer looks along -n, so right = up x forward
        Vector3 right = glm::cross(f.up, -f.n);
        Vector3 c = f.n * 0.5f, r = right * 0.5f, u = f.up * 0.5f;
        uint32_t bl = b.Add(c - r - u, f.n, {0, 0});
        uint32_t tl = b.Add(c - r + u, f.n, {0, 1});
        uint32_t tr = b.Add(c + r + u, f.n, {1, 1});
        uint32_t br = b.Add(c + r - u, f.n, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
}

void BuildPlane(Mesh& m) {
    Builder b{m};
    const int n = 10;  // cells per side
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            b.Add({-5.f + x, 0.f, -5.f + z}, {0, 1, 0}, {x / (float)n, z / (float)n});
    // Follows the order of the loops above, x running fastest: at(3, 2) is 2 * 11 + 3 = 25.
    auto at = [&](int x, int z) { return (uint32_t)(z * (n + 1) + x); };
    // seen from above: right is +X, up is +Z
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) b.Quad(at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
}

void BuildQuad(Mesh& m) {
    Builder b{m};
    Vector3 n(0, 0, -1);
    // The four Add calls may run in any order, so the vertex numbering is not fixed, but each
    // returned index still reaches its own corner.
    b.Quad(b.Add({-0.5f, -0.5f, 0}, n, {0, 0}), b.Add({-0.5f, 0.5f, 0}, n, {0, 1}), b.Add({0.5f, 0.5f, 0}, n, {1, 1}),
           b.Add({0.5f, -0.5f, 0}, n, {1, 0}));
}

// Outward direction at angle `a` around Y; a = 0 faces -Z and a grows to the
// right of a viewer standing outside.
Vector3 Around(float a) { return {std::sin(a), 0.f, -std::cos(a)}; }

// Rows of rings joined into quads; each ring has segments + 1 vertices (seam doubled).
void JoinRows(Builder& b, uint32_t first, int rows) {
    const int segments = b.t.segments;
    // The extra vertex repeats the first position with u = 1 instead of 0; without it the last
    // quad would run the texture backwards across its width.
    const uint32_t w = segments + 1;
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i < segments; ++i) {
            // Row j + 1 is taken as the upper edge, so callers must add rows from bottom to top.
            // The other way round, each triangle would face inwards.
            uint32_t bl = first + j * w + i, br = bl + 1, tl = bl + w, tr = tl + 1;
            // At the bottom pole bl and br coincide, so the second triangle goes; at the top pole
            // tl and tr do, so the first goes.
            const Vector3& pb = b.m.vertices[bl];
            const Vector3& pt = b.m.vertices[tl];
            // at a pole one of the two triangles has no area: leave it out
            if (glm::length(pt - b.m.vertices[tr]) > 1e-6f) b.Tri(bl, tl, tr);
            if (glm::length(pb - b.m.vertices[br]) > 1e-6f) b.Tri(bl, tr, br);
        }
}

void AddCap(Builder& b, float y, bool top) {
    Vector3 n(0, top ? 1.f : -1.f, 0);
    // The cap gets its own centre and rim even where the side already has vertices, since its
    // normal points along Y while the side's point outwards.
    uint32_t c = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = (uint32_t)b.m.vertices.size();
    const int segments = b.t.segments;
    for (int i = 0; i < segments; ++i) {
        Vector3 d = Around(2 * kPi * i / segments);
        b.Add(Vector3(d.x * 0.5f, y, d.z * 0.5f), n, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        // The modulo closes the circle: with 16 segments, i = 15 joins vertex 15 to vertex 0. No
        // doubled seam is needed, as the cap's texture is a flat disc and does not wrap.
        uint32_t p = first + i, q = first + (i + 1) % segments;
        // Angles grow counter-clockwise seen from above, so the top cap takes q before p to run
        // clockwise. Seen from below the same angles already run clockwise.
        if (top) b.Tri(c, q, p);
        else b.Tri(c, p, q);
    }
}

void BuildCylinder(Mesh& m, Tessellation t) {
    Builder b{m, t};
    uint32_t first = 0;
    // Bottom row first, as JoinRows expects. At 16 segments the side has 2 * 17 vertices and each
    // cap 17, 68 in all.
    for (int j = 0; j < 2; ++j) {
        float y = j == 0 ? -1.f : 1.f;
        for (int i = 0; i <= t.segments; ++i) {
            Vector3 d = Around(2 * kPi * i / t.segments);
            b.Add(d * 0.5f + Vector3(0, y, 0), d, {i / (float)t.segments, (float)j});
        }
    }
    JoinRows(b, first, 2);
    AddCap(b, 1.f, true);
    AddCap(b, -1.f, false);
}

// A sphere of radius 0.5; with `stretch` > 0 the upper half moves up and the
// lower half down by it, joined by a band (the capsule).
void BuildRound(Mesh& m, float stretch, Tessellation t) {
    Builder b{m, t};
    int rows = 0;
    const int rings = t.rings;
    for (int j = 0; j <= rings; ++j) {
        // The capsule's equator is written twice, once moved down and once moved up, and JoinRows
        // then makes the straight band between the copies. With 10 rings that is 12 rows instead
        // of the sphere's 11.
        int copies = (stretch > 0 && j == rings / 2) ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            float lat = -kPi / 2 + kPi * j / rings;
            float shift = stretch <= 0 ? 0.f : ((j < rings / 2 || (j == rings / 2 && c == 0)) ? -stretch : stretch);
            for (int i = 0; i <= t.segments; ++i) {
                Vector3 d = Around(2 * kPi * i / t.segments);
                Vector3 n(d.x * std::cos(lat), std::sin(lat), d.z * std::cos(lat));
                // v is the share of the total height, not of the latitude. For the capsule
                // (stretch 0.5) the bottom pole gets 0, the two equator rows 0.25 and 0.75, and
                // the top pole 1, so the texture is not squeezed into the band.
                float v = (n.y * 0.5f + shift + 0.5f + stretch) / (1.f + 2 * stretch);
                b.Add(n * 0.5f + Vector3(0, shift, 0), n, {i / (float)t.segments, v});
            }
            ++rows;
        }
    }
    JoinRows(b, 0, rows);
}

// ---- JSON -------------------------------------------------------------------

bool ReadFloats(const nlohmann::json& j, size_t width, std::vector<float>& out, std::string& error, const char* key) {
    // Cleared because FromJson passes the same buffer for each list in turn.
    out.clear();
    if (!j.is_array()) {
        error = std::string("'") + key + "' is not a list";
        return false;
    }
    for (auto& v : j) {
        if (v.is_number()) {
            out.push_back(v.get<float>());
        } else if (v.is_array() && v.size() == width) {
            for (auto& c : v) {
                if (!c.is_number()) {
                    error = std::string("'") + key + "' holds something that is not a number";
                    return false;
                }
                out.push_back(c.get<float>());
            }
        } else {
            error = std::string("'") + key + "' entries must be numbers or lists of " + std::to_string(width);
            return false;
        }
    }
    if (out.size() % width != 0) {
        error = std::string("'") + key + "' has " + std::to_string(out.size()) + " numbers, not a multiple of " +
                std::to_string(width);
        return false;
    }
    // A JSON number may be too large for a float and become infinite on conversion, which would
    // spoil the bounds and normals.
    for (float f : out)
        if (!std::isfinite(f)) {
            error = std::string("'") + key + "' holds a number that is not finite";
            return false;
        }
    return true;
}

// Returns the first name present, so "vertices" wins over "positions" when both are given. The
// pointer leads into `j` and is good only while `j` lives.
const nlohmann::json* Field(const nlohmann::json& j, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (j.contains(n)) return &j[n];
    return nullptr;
}

// Not recursive: FirstTime takes this lock itself, so it must not be called while the lock is
// held.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

// True the first time a key is seen: one log line per bad asset.
bool FirstTime(const std::string& key) {
    static std::set<std::string> seen;
    std::lock_guard lock(LogMutex());
    // insert reports true only for a key that was not there yet, so the test and the recording are
    // one step under the lock.
    return seen.insert(key).second;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<Mesh> cache[6];
    static std::once_flag once;
    // The first call builds every primitive, whichever one was asked for; threads arriving
    // meanwhile wait until the whole table is ready. After that the cache is only read and needs
    // no lock.
    std::call_once(once, [] {
        // In the order of PrimitiveType, whose value indexes both this list and the cache. A new
        // primitive needs an entry here, a case below, and larger counts for the cache and the
        // loop.
        const char* names[] = {"Cube", "Plane", "Quad", "Cylinder", "Sphere", "Capsule"};
        auto build = [&](PrimitiveType type, Tessellation t) {
            auto m = std::make_shared<Mesh>();
            m->name = names[(int)type];
            switch (type) {
                case PrimitiveType::Cube: BuildCube(*m); break;
                case PrimitiveType::Plane: BuildPlane(*m); break;
                case PrimitiveType::Quad: BuildQuad(*m); break;
                case PrimitiveType::Cylinder: BuildCylinder(*m, t); break;
                case PrimitiveType::Sphere: BuildRound(*m, 0.f, t); break;
                case PrimitiveType::Capsule: BuildRound(*m, 0.5f, t); break;
            }
            m->RecalculateBounds();
            return m;
        };
        for (int i = 0; i < 6; ++i) {
            const auto type = (PrimitiveType)i;
            cache[i] = build(type, {});
            // The flat-sided shapes ignore the tessellation, so a coarse build of them would save
            // nothing.
            if (type == PrimitiveType::Cylinder || type == PrimitiveType::Sphere || type == PrimitiveType::Capsule) {
                auto coarse = build(type, {kCoarseSegments, kCoarseRings});
                coarse->name += " (coarse)";
                cache[i]->coarse = coarse;
                cache[i]->coarseBelowPixels = kCoarseBelowPixels;
            }
        }
    });
    return cache[(int)type];
}

bool Mesh::PrimitiveFromName(std::string_view name, PrimitiveType& out) {
    std::string n(name);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    static const std::pair<const char*, PrimitiveType> table[] = {
        {"cube", PrimitiveType::Cube},         {"plane", PrimitiveType::Plane},   {"quad", PrimitiveType::Quad},
        {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere}, {"capsule", PrimitiveType::Capsule}};
    for (auto& [key, type] : table)
        if (n == key) {
            out = type;
            return true;
        }
    return false;
}

// Stops at the first problem found. The optional arrays pass when empty, but once filled they must
// match the vertex count.
std::string Mesh::Validate() const {
    if (vertices.empty()) return "no vertices";
    if (indices.empty()) return "no indices";
    if (indices.size() % 3 != 0)
        return std::to_string(indices.size()) + " indices is not a whole number of triangles";
    if (!normals.empty() && normals.size() != vertices.size())
        return std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " uvs for " + std::to_string(vertices.size()) + " vertices";
    if (!colors.empty() && colors.size() != vertices.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) + " vertices";
    // RecalculateNormals and SplitFlat use indices without a check of their own, so this has to
    // pass before either runs.
    for (uint32_t i : indices)
        if (i >= vertices.size())
            return "index " + std::to_string(i) + " is past the last vertex (" + std::to_string(vertices.size()) + ")";
    return "";
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Left at full length on purpose: the cross product is twice the triangle's area, so in
        // the sums a triangle of area 2 counts four times as much as one of area 0.5.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float l = glm::length(n);
        // The sum is zero for a vertex no triangle uses, or where opposite faces cancel out. It
        // then points up instead of dividing by zero.
        n = l > 1e-12f ? n / l : Vector3(0, 1, 0);
    }
}

// Existing normals are dropped and shared vertices are copied: 8 corners and 12 triangles become
// 36 vertices with indices 0 to 35. The results gather in local arrays because the loop still
// reads the old ones.
void Mesh::SplitFlat() {
    std::vector<Vector3> v, n;
    std::vector<Vector2> t;
    std::vector<uint32_t> idx;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        Vector3 f = glm::cross(b - a, c - a);
        float l = glm::length(f);
        f = l > 1e-12f ? f / l : Vector3(0, 1, 0);
        for (int k = 0; k < 3; ++k) {
            uint32_t src = indices[i + k];
            idx.push_back((uint32_t)v.size());
            v.push_back(vertices[src]);
            n.push_back(f);
            // Missing texture coordinates become (0, 0), so uv always ends up as long as vertices.
            t.push_back(src < uv.size() ? uv[src] : Vector2(0.f));
        }
    }
    vertices = std::move(v);
    normals = std::move(n);
    uv = std::move(t);
    indices = std::move(idx);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0.f);
        return;
    }
    // Starts from a real vertex; starting from zero would pull the origin into the box of a mesh
    // that lies away from it.
    boundsMin = boundsMax = vertices[0];
    for (auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

// The other methods here leave `version` alone, so editing the arrays and calling only
// RecalculateBounds gives a back end no sign of the change. Normals are not recomputed.
void Mesh::MarkChanged() {
    ++version;
    RecalculateBounds();
}

std::shared_ptr<Mesh> Mesh::FromJson(const nlohmann::json& j, const std::string& where) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Mesh> {
        Debug::LogError("mesh " + where + ": " + why + " (not drawn)");
        return nullptr;
    };
    if (!j.is_object()) return fail("the description is not a JSON object");
    const nlohmann::json* jv = Field(j, {"vertices", "positions"});
    const nlohmann::json* ji = Field(j, {"indices", "triangles"});
    if (!jv) return fail("no 'vertices'");
    if (!ji) return fail("no 'indices'");
    auto m = std::make_shared<Mesh>();
    m->name = where;
    std::string error;
    std::vector<float> f;
    if (!ReadFloats(*jv, 3, f, error, "vertices")) return fail(error);
    for (size_t i = 0; i < f.size(); i += 3) m->vertices.emplace_back(f[i], f[i + 1], f[i + 2]);
    if (auto* jn = Field(j, {"normals"})) {
        if (!ReadFloats(*jn, 3, f, error, "normals")) return fail(error);
        for (size_t i = 0; i < f.size(); i += 3) m->normals.emplace_back(f[i], f[i + 1], f[i + 2]);
    }
    if (auto* ju = Field(j, {"uvs", "uv"})) {
        if (!ReadFloats(*ju, 2, f, error, "uvs")) return fail(error);
        for (size_t i = 0; i < f.size(); i += 2) m->uv.emplace_back(f[i], f[i + 1]);
    }
    if (!ji->is_array()) return fail("'indices' is not a list");
    for (auto& v : *ji) {
        // A number written as 3.0 is refused too, since the parser stores it as floating point.
        if (!v.is_number_integer() || v.get<long long>() < 0) return fail("'indices' holds something that is not a whole number >= 0");
        m->indices.push_back((uint32_t)v.get<long long>());
    }
    error = m->Validate();
    if (!error.empty()) return fail(error);
    // "flat" takes precedence over normals in the description: SplitFlat replaces them with face
    // normals.
    if (j.value("flat", false)) m->SplitFlat();
    else if (m->normals.empty()) m->RecalculateNormals();
    // Normals read from the description may have any length; they are brought to unit length here,
    // and a zero one points up.
    for (auto& n : m->normals) {
        float l = glm::length(n);
        n = l > 1e-12f ? n / l : Vector3(0, 1, 0);
    }
    m->RecalculateBounds();
    // {"coarse": {"belowPixels": N, "vertices": ...}}: fewer triangles for a small drawing
    if (auto* jc = Field(j, {"coarse"})) {
        const float below = jc->is_object() ? jc->value("belowPixels", 0.f) : 0.f;
        std::shared_ptr<Mesh> coarse;
        // Written as "not above" so that NaN fails as well. A "coarse" that is no object counts as
        // 0 and ends here too.
        if (!(below > 0.f)) Debug::LogError("mesh " + where + ": its coarse version has no 'belowPixels' above 0 (left out)");
        else if (jc->contains("coarse")) Debug::LogError("mesh " + where + ": its coarse version has a coarse version (left out)");
        else coarse = FromJson(*jc, where + " (coarse)");
        // A broken coarse version has been logged by the inner call; the full mesh is still
        // returned without it.
        if (coarse) {
            coarse->name = m->name + " (coarse)";
            m->coarse = std::move(coarse);
            m->coarseBelowPixels = below;
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::LoadFromFile(const std::string& file, const std::string& path) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError("mesh " + path + ": cannot read " + file);
        return nullptr;
    }
    // The last argument turns exceptions off, so a syntax error yields a discarded value, tested
    // next.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Debug::LogError("mesh " + path + ": broken JSON in " + file + " (not drawn)");
        return nullptr;
    }
    return FromJson(j, path);
}

std::shared_ptr<Mesh> Mesh::Resolve(const nlohmann::json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        PrimitiveType type;
        // Primitive names come before paths, so a mesh resource called "cube" in any mix of case
        // cannot be reached by that bare name.
        if (PrimitiveFromName(s, type)) return Primitive(type);
        if (auto m = Resources::Load<Mesh>(s)) return m;
        // a broken file was logged by its loader; a missing one is logged here
        if (!Resources::Exists(s, kExtensions) && FirstTime("missing:" + s))
            Debug::LogWarning(where + ": mesh '" + s + "' not found (not drawn)");
        return nullptr;
    }
    if (value.is_object()) {
        // Instances of one template share its inline mesh: cache by the text.
        static std::map<std::string, std::shared_ptr<Mesh>> inlineCache;
        // `where` is not part of the key, so a shared mesh carries the name of whichever place
        // asked first.
        std::string key = value.dump();
        {
            std::lock_guard lock(LogMutex());
            auto it = inlineCache.find(key);
            // The stored value may be null: a broken description is remembered too, and is neither
            // parsed nor logged again.
            if (it != inlineCache.end()) return it->second;
        }
        // Built without the lock, so a large description does not hold up other threads. Two
        // threads may build the same one at once; each returns its own, and the later one stays in
        // the cache.
        auto m = FromJson(value, where);
        std::lock_guard lock(LogMutex());
        inlineCache[key] = m;
        return m;
    }
    if (FirstTime("kind:" + where + value.dump()))
        Debug::LogWarning(where + ": 'mesh' must be a primitive name, a mesh path or a description");
    return nullptr;
}

}  // namespace engine
