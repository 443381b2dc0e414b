// Colliders and rigidbodies built from templates: registered names and fields,
// and bad field values reported without stopping.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ColliderFieldsTest = PhysicsTest;

// Returns null when the template is rejected, so callers assert on the result before using it.
// Malformed JSON text never gets that far, as nlohmann's parse throws.
GameObject* Build(const char* json) {
    auto t = Template::Parse(nlohmann::json::parse(json), "Test/Physics");
    return t ? Instantiate(t) : nullptr;
}

TEST_F(ColliderFieldsTest, ClassesAreRegisteredByName) {
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody"}) {
        // Adds the class name to a failure message, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(name);
        EXPECT_TRUE(ComponentRegistry::Has(name));
    }
}

TEST_F(ColliderFieldsTest, TemplateFieldsReachTheShapes) {
    // The values differ from the fallbacks seen in the bad-value test below (direction 1, radius
    // 0.5, mass 1), so a field that was silently skipped shows up.
    GameObject* go = Build(R"({"name": "Coin", "layer": "Collect", "position": [0, 0, 4],
        "components": [
          {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 0.5, 2], "isTrigger": true},
          {"type": "SphereCollider", "radius": 0.25, "enabled": false},
          {"type": "CapsuleCollider", "radius": 0.3, "height": 3, "direction": 2, "center": [1, 0, 0]},
          {"type": "Rigidbody", "mass": 2, "useGravity": false, "isKinematic": true, "drag": 0.5}]})");
    ASSERT_NE(go, nullptr);
    auto* box = go->GetComponent<BoxCollider>();
    auto* ball = go->GetComponent<SphereCollider>();
    auto* pill = go->GetComponent<CapsuleCollider>();
    auto* rb = go->GetComponent<Rigidbody>();
    // Stops here if a component is missing, before the pointers are dereferenced.
    ASSERT_TRUE(box && ball && pill && rb);
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(2, 0.5f, 2));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(ball->enabled());
    EXPECT_FLOAT_EQ(ball->radius(), 0.25f);
    EXPECT_FLOAT_EQ(pill->radius(), 0.3f);
    EXPECT_FLOAT_EQ(pill->height(), 3.f);
    EXPECT_EQ(pill->direction(), 2);
    EXPECT_FLOAT_EQ(rb->mass(), 2.f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(box->attachedRigidbody(), rb);

    // the box, lifted by its centre, is what a ray from above meets first
    RaycastHit hit;
    // The ray falls along x = 0, z = 4. The box's top is at 1 + 0.5 / 2 = 1.25; the capsule starts
    // at x = 0.7 and is missed, and the sphere is disabled. The box is a trigger, so this also
    // shows that the ray reports triggers.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 4}, {0, -1, 0}}, hit, Physics::kInfinity,
                                 LayerMask::GetMask({"Collect"})));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), rb);
}

TEST_F(ColliderFieldsTest, BadValuesAreLoggedAndKeptSane) {
    // Four bad values in three components: the object must still be built, with each value
    // replaced by a usable one.
    GameObject* go = Build(R"({"name": "Broken", "components": [
          {"type": "CapsuleCollider", "direction": 5, "radius": -0.5},
          {"type": "BoxCollider", "size": [1, -2, 1]},
          {"type": "Rigidbody", "mass": 0}]})");
    ASSERT_NE(go, nullptr);
    auto* pill = go->GetComponent<CapsuleCollider>();
    // Direction 5 falls back to 1 rather than being clamped to the nearest valid axis.
    EXPECT_EQ(pill->direction(), 1);
    EXPECT_FLOAT_EQ(pill->radius(), 0.5f);
    // The sign is dropped for the bad axis alone: -2 becomes 2 and the other two edges stay 1.
    EXPECT_EQ(go->GetComponent<BoxCollider>()->size(), Vector3(1, 2, 1));
    EXPECT_FLOAT_EQ(go->GetComponent<Rigidbody>()->mass(), 1.f);
    // Each fault needs its own message, so one complaint must not hide the next, even within the
    // same capsule.
    EXPECT_TRUE(LogContains("direction 5"));
    EXPECT_TRUE(LogContains("negative radius"));
    EXPECT_TRUE(LogContains("negative size"));
    EXPECT_TRUE(LogContains("mass must be above 0"));
}

}  // namespace
}  // namespace physics_test
