// A triangle mesh kept on the CPU: positions, normals, texture coordinates and
// indices. Back ends upload it on first use and again when `version` changes.
// Winding: seen from outside a triangle runs clockwise (cross(b-a, c-a) points
// out), the usual convention of a left-handed world.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Cube, Plane, Quad, Cylinder, Sphere, Capsule };

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    // Mesh files are JSON: {"vertices": [...], "normals": [...], "uvs": [...], "indices": [...]}.
    // Lists are flat ([x,y,z, x,y,z]) or nested ([[x,y,z], ...]); normals are
    // computed when left out ("flat": true gives every triangle its own
    // vertices and face normal, for low-poly props); "triangles" and "uv" are
    // accepted as other names.
    static constexpr std::array<const char*, 2> kExtensions = {".mesh", ".json"};
    static std::shared_ptr<Mesh> LoadFromFile(const std::string& file, const std::string& path);
    // Null (and one log line naming `where` and the reason) when the description is broken.
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& j, const std::string& where);

    // Shared primitives, sized like the usual engine's: cube 1x1x1, plane 10x10
    // facing +Y (11x11 vertices), quad 1x1 facing -Z, cylinder and capsule 2 high
    // with radius 0.5, sphere of radius 0.5.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    // "Cube", "plane", ... (case ignored); false for anything else.
    static bool PrimitiveFromName(std::string_view name, PrimitiveType& out);

    // The mesh a template names: a primitive name, a mesh resource path, or an
    // inline description. Null when it cannot be had; each bad path or broken
    // description is logged once for the life of the process.
    static std::shared_ptr<Mesh> Resolve(const nlohmann::json& value, const std::string& where);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty or one per vertex
    std::vector<Vector2> uv;       // empty or one per vertex
    std::vector<Color> colors;     // empty or one per vertex: multiplies the material's colour
    std::vector<uint32_t> indices; // three per triangle
    uint32_t version = 1;
    Vector3 boundsMin{0.f}, boundsMax{0.f};
    // A version with fewer triangles and the same bounds that looks the same
    // while this mesh is drawn less than `coarseBelowPixels` in radius (the
    // round primitives have one); renderers draw it then.
    std::shared_ptr<const Mesh> coarse;
    float coarseBelowPixels = 0.f;

    int triangleCount() const { return (int)(indices.size() / 3); }

    Vector3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    Vector3 boundsExtents() const { return (boundsMax - boundsMin) * 0.5f; }

    // "" when the arrays fit together, else what is wrong.
    std::string Validate() const;
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Gives every triangle its own three vertices and its face normal.
    void SplitFlat();
    void RecalculateBounds();
    // Call after editing the arrays: back ends re-upload, bounds follow.
    void MarkChanged();
};

}  // namespace engine
