// Meshes: the primitives' shape and winding, mesh descriptions from JSON and
// what happens with broken ones.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Every triangle of a closed or flat primitive should face the way its vertex
// normals do: cross(b-a, c-a) points out (clockwise seen from outside).
void ExpectOutwardWinding(const Mesh& m, const char* what) {
    // Wrong triangles are counted, so a primitive that is inside out gives one failure with a
    // number and not hundreds of lines.
    int wrong = 0;
    // Takes the indices three at a time, so their count must be a multiple of 3 and they must lie
    // within the vertices. The caller checks Validate() first.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // The sum is not made unit length, because just the sign of the dot product below matters.
        Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // Zero counts as wrong too, which catches triangles without area: their cross product is
        // zero.
        if (glm::dot(face, n) <= 0.f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles wound inwards";
}

}  // namespace

TEST(MeshPrimitives, HaveTheExpectedShape) {
    // The counts pin down how finely the shapes are divided. The cube's 24 vertices are 6 faces of
    // 4 corners, with 2 triangles a face. The plane's 121 fit a grid of 11 by 11 points, whose 10
    // by 10 squares make 200 triangles. Changing the division of a primitive means changing its
    // row here.
    struct Case {
        PrimitiveType type;
        const char* name;
        size_t vertices;
        int triangles;
        // Expected bounds. A flat shape has the same min and max on one axis: y for the plane, z
        // for the quad.
        Vector3 min, max;
    } cases[] = {
        {PrimitiveType::Cube, "Cube", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, "Plane", 121, 200, {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Quad, "Quad", 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {PrimitiveType::Cylinder, "Cylinder", 68, 64, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Sphere, "Sphere", 187, 288, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, "Capsule", 204, 320, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Mesh::Primitive(c.type);
        // An ASSERT, since the pointer is followed right below.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Validate(), "");
        EXPECT_EQ(m->vertices.size(), c.vertices);
        EXPECT_EQ(m->triangleCount(), c.triangles);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        // ASSERT ends the test at the first bad normal, which keeps a broken primitive from
        // reporting hundreds of vertices.
        for (auto& n : m->normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-5f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->boundsMin[k], c.min[k], 1e-4f);
            EXPECT_NEAR(m->boundsMax[k], c.max[k], 1e-4f);
        }
        ExpectOutwardWinding(*m, c.name);
        PrimitiveType parsed;
        // The name has to lead back to the same type, as templates pick primitives by name.
        EXPECT_TRUE(Mesh::PrimitiveFromName(c.name, parsed));
        EXPECT_EQ(parsed, c.type);
    }
    PrimitiveType t;
    // Upper and lower case make no difference, and an unknown name is answered with false.
    EXPECT_TRUE(Mesh::PrimitiveFromName("cYlInDeR", t));
    EXPECT_FALSE(Mesh::PrimitiveFromName("Torus", t));
    // the plane and quad face the ways templates rely on
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals[0], Vector3(0, 1, 0));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3(0, 0, -1));
}

TEST(MeshPrimitives, CubeFacesHaveTheirOwnNormals) {
    auto cube = Mesh::Primitive(PrimitiveType::Cube);
    // Gathers the distinct normals by exact comparison. Vertices shared between faces would carry
    // blended normals, one for a corner, and the count would be 8 and not 6.
    std::vector<Vector3> seen;
    for (auto& n : cube->normals)
        if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(MeshJson, ReadsFlatAndNestedListsAndFillsNormals) {
    // Plain runs of numbers: three for a vertex, two for a uv. Normals are left out on purpose, so
    // that they have to be computed.
    auto flat = Mesh::FromJson(nlohmann::json::parse(R"({"vertices": [0,0,0, 0,0,1, 1,0,0], "uvs": [0,0, 0,1, 1,0],
                                                        "indices": [0,1,2]})"),
                               "flat");
    // The same triangle as lists of points, with "triangles" in place of "indices". The first
    // normal has length 2, to show that given normals are rescaled.
    auto nested = Mesh::FromJson(nlohmann::json::parse(R"({"vertices": [[0,0,0],[0,0,1],[1,0,0]],
                                                          "normals": [[0,2,0],[0,1,0],[0,1,0]], "triangles": [0,1,2]})"),
                                 "nested");
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(flat->vertices, nested->vertices);
    EXPECT_EQ(flat->uv.size(), 3u);
    // computed from the winding: cross((0,0,1), (1,0,0)) = +Y
    for (auto& n : flat->normals) EXPECT_NEAR(glm::distance(n, Vector3(0, 1, 0)), 0.f, 1e-6f);
    // given normals are made unit length
    EXPECT_NEAR(glm::length(nested->normals[0]), 1.f, 1e-6f);
    // The bounds are taken axis by axis, so this corner need not be a vertex: x comes from the
    // third point and z from the second.
    EXPECT_EQ(flat->boundsMax, Vector3(1, 0, 1));
}

TEST(MeshJson, FlatGivesEachTriangleItsFaceNormal) {
    // Two triangles share the edge between vertices 0 and 1. The first faces cross((0,1,0),
    // (1,0,0)) = -Z, the second cross((0,0,1), (0,1,0)) = -X.
    auto m = Mesh::FromJson(nlohmann::json::parse(R"({"flat": true, "vertices": [[0,0,0],[0,1,0],[1,0,0],[0,0,1]],
                                                     "indices": [0,1,2, 0,3,1]})"),
                            "tent");
    ASSERT_NE(m, nullptr);
    // The shared corners are split: 4 vertices in, 3 for each of the 2 triangles out.
    EXPECT_EQ(m->vertices.size(), 6u);
    // Entries 0 to 2 belong to the first triangle, and 3 is where the second starts.
    EXPECT_EQ(m->normals[0], m->normals[2]);
    EXPECT_NE(m->normals[0], m->normals[3]);
}

// Built on TestWorld for its log, which is where the reason for a refusal ends up.
class MeshErrors : public testing_support::TestWorld {};

TEST_F(MeshErrors, BrokenDescriptionsAreRefusedWithTheReason) {
    // Each reason is a piece of the logged line, not the whole of it. They differ from one
    // another, so a line from an earlier case does not stand in for a later one; keep that when
    // adding a row.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"([1,2,3])", "not a JSON object"},
        {R"({"indices": [0,1,2]})", "no 'vertices'"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0]})", "no 'indices'"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1], "indices": [0,1,2]})", "not a multiple of 3"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1]})", "not a whole number of triangles"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,3]})", "index 3 is past the last vertex"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "normals": [0,1,0], "indices": [0,1,2]})", "1 normals for 3"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "uvs": [0,0], "indices": [0,1,2]})", "1 uvs for 3"},
        {R"({"vertices": [0,0,0, 1,"x",0, 0,1,0], "indices": [0,1,2]})", "must be numbers"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,-2]})", "whole number >= 0"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A refused description gives a null mesh, so callers have to check what they get.
        EXPECT_EQ(Mesh::FromJson(nlohmann::json::parse(c.json), "bad"), nullptr);
        EXPECT_TRUE(LogContains(c.reason));
    }
}

TEST_F(MeshErrors, ACoarseVersionComesWithItsLimitOrIsLeftOut) {
    // Written without the outer braces, so that the text can be joined with other fields, both in
    // the cases and in the full mesh below.
    const std::string tri = R"("vertices": [0,0,0, 0,0,1, 1,0,0], "indices": [0,1,2])";
    const std::string quad = R"("vertices": [0,0,0, 0,0,1, 1,0,1, 1,0,0], "indices": [0,1,2, 0,2,3])";
    struct Case {
        std::string coarse;  // the "coarse" entry of a two-triangle mesh
        bool kept;
        const char* reason;  // logged when left out
    } cases[] = {
        {"{\"belowPixels\": 12, " + tri + "}", true, ""},
        {"{" + tri + "}", false, "no 'belowPixels' above 0"},
        {"{\"belowPixels\": 0, " + tri + "}", false, "no 'belowPixels' above 0"},
        {"[1, 2]", false, "no 'belowPixels' above 0"},
        {"{\"belowPixels\": 12, \"vertices\": [0,0,0], \"indices\": [0,1,2]}", false, "past the last vertex"},
        {"{\"belowPixels\": 12, " + tri + ", \"coarse\": {\"belowPixels\": 4, " + tri + "}}", false,
         "has a coarse version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coarse);
        auto m = Mesh::FromJson(nlohmann::json::parse("{" + quad + ", \"coarse\": " + c.coarse + "}"), "Model/Mesh/x");
        ASSERT_NE(m, nullptr) << "a broken coarse version leaves the mesh itself alone";
        EXPECT_EQ(m->triangleCount(), 2);
        // A coarse version that fails its checks is dropped as a whole. In the last case it is
        // sound in itself, but carries a coarse version of its own, and one level is the limit.
        EXPECT_EQ(m->coarse != nullptr, c.kept);
        if (c.kept) {
            EXPECT_EQ(m->coarse->triangleCount(), 1);
            // The limit is kept on the full mesh, beside the pointer, and not on the coarse one.
            EXPECT_FLOAT_EQ(m->coarseBelowPixels, 12.f);
        } else {
            EXPECT_TRUE(LogContains(c.reason));
        }
    }
}

TEST_F(MeshErrors, TemplatesNamePrimitivesFilesAndInlineMeshes) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "MeshFilter", "mesh": "Sphere"}]},
        {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Render/Wedge"}]},
        {"name": "C", "components": [{"type": "MeshFilter", "mesh": {"vertices": [0,0,0, 0,0,1, 1,0,0], "indices": [0,1,2]}}]},
        {"name": "D", "components": [{"type": "MeshFilter", "mesh": "Render/NoSuchMesh"}]},
        {"name": "E", "components": [{"type": "MeshFilter", "mesh": {"vertices": [0,0,0], "indices": [0,1,2]}}]}
    ]})"),
                             "Render/Test");
    // The second round uses the same template, to show that a failed mesh is not reported again
    // for later instances.
    for (int round = 0; round < 2; ++round) {
        GameObject* root = Instantiate(t);
        // Follows the pointers without checks, so the child and its MeshFilter must exist even
        // where the mesh failed to load.
        auto mesh = [&](const char* n) { return root->transform()->Find(n)->gameObject()->GetComponent<MeshFilter>()->sharedMesh(); };
        // Compares pointers: the template shares the one built-in sphere and does not build its
        // own.
        EXPECT_EQ(mesh("A"), Mesh::Primitive(PrimitiveType::Sphere));
        ASSERT_NE(mesh("B"), nullptr);
        EXPECT_EQ(mesh("B")->triangleCount(), 8);
        EXPECT_EQ(mesh("B")->vertices.size(), 24u);  // the file asks for flat shading
        ASSERT_NE(mesh("C"), nullptr);
        EXPECT_EQ(mesh("C")->triangleCount(), 1);
        EXPECT_EQ(mesh("D"), nullptr);
        EXPECT_EQ(mesh("E"), nullptr);
    }
    // two instances, one line each for the missing file and the broken description
    int missing = 0, broken = 0;
    for (auto& l : logLines()) {
        // Adds 1 for a line that holds the text and 0 otherwise.
        missing += l.find("Render/NoSuchMesh") != std::string::npos;
        // Mesh E has a single vertex, so index 0 is good and index 1 is the first to be refused.
        broken += l.find("index 1 is past the last vertex") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(broken, 1);
}

TEST(MeshFilterCopies, PrivateMeshLeavesTheSharedOneAlone) {
    MeshFilter f;
    f.SetSharedMesh(Mesh::Primitive(PrimitiveType::Quad));
    // Asking for mesh() gives this filter its own copy, and later calls return that same copy.
    auto own = f.mesh();
    own->vertices[0].x = 42.f;
    // Needed after writing to the vertices directly: the last check expects the bounds to take in
    // the moved point.
    own->MarkChanged();
    EXPECT_NE(own, Mesh::Primitive(PrimitiveType::Quad));
    EXPECT_EQ(f.mesh(), own);
    // Primitives are shared, so an edit that reached this one would show up in other users of the
    // quad.
    EXPECT_NE(Mesh::Primitive(PrimitiveType::Quad)->vertices[0].x, 42.f);
    EXPECT_EQ(own->boundsMax.x, 42.f);
}
