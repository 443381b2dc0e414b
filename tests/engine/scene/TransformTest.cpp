// Transform maths and hierarchy moves, and finding objects by name and path.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/SceneProbes.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Same rotation (q and -q are the same turn).
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-4f);
}

Transform* Make(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
}

using TransformTest = SceneTest;

TEST_F(TransformTest, ChildPlacementComposesWithItsParents) {
    Transform* ward = Make("ward");
    ward->SetLocalPosition({10, 0, 0});
    ward->SetLocalEulerAngles({0, 90, 0});
    ward->SetLocalScale({2, 2, 2});
    Transform* bed = Make("bed", ward);
    bed->SetLocalPosition({1, 0, 0});

    // +90 about Y turns +X into -Z; the parent's scale doubles the offset
    ExpectNear(bed->position(), {10, 0, -2});
    ExpectNear(bed->forward(), {1, 0, 0});
    ExpectNear(bed->lossyScale(), {2, 2, 2});
    ExpectNear(ward->InverseTransformPoint(bed->position()), {1, 0, 0});
    ExpectNear(ward->TransformPoint({0, 0, 1}), {12, 0, 0});

    bed->SetPosition({10, 4, 0});
    ExpectNear(bed->localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, MovingAnAncestorMovesCachedDescendants) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {0, 0, 1});  // caches filled

    uint64_t stamp = c->changeStamp();
    a->SetLocalPosition({5, 0, 0});
    ExpectNear(c->position(), {5, 0, 1});
    EXPECT_NE(c->changeStamp(), stamp);

    // the middle one is dirty now (never read again); a second move must still reach c
    a->SetLocalEulerAngles({0, 180, 0});
    ExpectNear(c->position(), {5, 0, -1});
    b->SetLocalScale({3, 3, 3});
    ExpectNear(c->position(), {5, 0, -3});
}

// A matrix is made again from its parent's when that one is newer, so it
// does not matter which matrices of the chain were read in between.
TEST_F(TransformTest, ADescendantFollowsMovesAboveItWhateverWasReadInBetween) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {0, 0, 1});
    a->SetLocalPosition({1, 0, 0});
    ExpectNear(b->position(), {1, 0, 0});  // only the middle one read
    ExpectNear(c->position(), {1, 0, 1});
    a->SetLocalPosition({2, 0, 0});
    b->SetLocalPosition({0, 1, 0});  // two moves, nothing read
    ExpectNear(c->position(), {2, 1, 1});
    ExpectNear(c->position(), {2, 1, 1});  // and read twice, from the cache
}

// Angles are degrees applied Z, then X, then Y; reading them back gives the
// same angles in [0, 360).
TEST_F(TransformTest, EulerAnglesRoundTripInZXYOrder) {
    const Vector3 angles[] = {{0, 0, 0},     {30, 45, 60},   {10, 200, 300}, {-30, -45, -60},
                              {89, 10, 20},  {0, 359, 0},    {45, 0, 0},     {0, 0, 270}};
    for (Vector3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
        Transform* t = Make("t");
        t->SetLocalEulerAngles(a);
        Vector3 back = t->localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            float expected = engine::math::Repeat360(a[i]);
            float diff = std::fabs(back[i] - expected);
            EXPECT_LT(std::min(diff, 360.f - diff), 1e-2f) << "axis " << i;
        }
        ExpectSameRotation(engine::math::Euler(back), t->localRotation());
    }
}

TEST_F(TransformTest, EulerOrderIsZThenXThenY) {
    struct Case {
        Vector3 angles, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw: forward turns right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch: forward turns down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: right turns up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // X before Y: Y then spins the downward vector in place
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // Z before X: right goes up, then pitches to forward
    };
    for (const Case& c : cases) {
        Transform* t = Make("t");
        t->SetEulerAngles(c.angles);
        ExpectNear(t->TransformDirection(c.input), c.expected);
    }
}

TEST_F(TransformTest, StraightUpOrDownPitchStillRoundTrips) {
    for (Vector3 a : {Vector3(90, 30, 0), Vector3(270, 30, 0), Vector3(90, 30, 20)}) {
        Transform* t = Make("t");
        t->SetLocalEulerAngles(a);
        ExpectSameRotation(engine::math::Euler(t->localEulerAngles()), t->localRotation());
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessToldNot) {
    Transform* room = Make("room");
    room->SetPosition({3, 0, 3});
    room->SetEulerAngles({0, 90, 0});
    room->SetLocalScale({2, 1, 2});
    Transform* chair = Make("chair");
    chair->SetPosition({5, 1, 2});
    chair->SetEulerAngles({0, 45, 0});
    Quaternion worldRotation = chair->rotation();

    chair->SetParent(room);
    EXPECT_EQ(chair->parent(), room);
    ExpectNear(chair->position(), {5, 1, 2});
    ExpectSameRotation(chair->rotation(), worldRotation);
    ExpectNear(chair->lossyScale(), {1, 1, 1});

    chair->SetParent(nullptr);
    EXPECT_EQ(chair->parent(), nullptr);
    ExpectNear(chair->position(), {5, 1, 2});
    ExpectSameRotation(chair->rotation(), worldRotation);

    chair->SetLocalPosition({1, 0, 0});
    chair->SetParent(room, false);
    ExpectNear(chair->localPosition(), {1, 0, 0});
    ExpectNear(chair->position(), {3, 0, 1});
}

TEST_F(TransformTest, SetParentRefusesToMoveAnObjectUnderItself) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, ReparentedSubtreeFollowsItsNewParent) {
    Transform* from = Make("from");
    Transform* to = Make("to");
    to->SetPosition({0, 10, 0});
    Transform* box = Make("box", from);
    Transform* lid = Make("lid", box);
    lid->SetLocalPosition({0, 1, 0});
    ExpectNear(lid->position(), {0, 1, 0});
    box->SetParent(to, false);
    ExpectNear(lid->position(), {0, 11, 0});
    EXPECT_TRUE(lid->IsChildOf(to));
    EXPECT_FALSE(lid->IsChildOf(from));
    EXPECT_EQ(lid->root(), to);
}

// Caches of plain pointers into a subtree (the animator's parts) trust it
// while its epoch holds: it must move on every way an object can leave.
TEST_F(TransformTest, SubtreeEpochMovesWhenSomethingLeavesTheSubtree) {
    struct Case {
        const char* what;
        std::function<void(Transform* hand, Transform* other)> act;
        bool figureChanges;
    };
    const std::vector<Case> cases = {
        {"a grandchild destroyed", [](Transform* hand, Transform*) { engine::World::Get().Destroy(hand->gameObject()); },
         true},
        {"a grandchild moved to another root", [](Transform* hand, Transform* other) { hand->SetParent(other); }, true},
        {"a grandchild moved to the scene root", [](Transform* hand, Transform*) { hand->SetParent(nullptr); }, true},
        {"a child's sibling order changed", [](Transform* hand, Transform*) { hand->parent()->SetAsFirstSibling(); },
         true},
        {"a child added", [](Transform* hand, Transform*) { Make("glove", hand); }, false},
        {"a part moved in place", [](Transform* hand, Transform*) { hand->SetLocalPosition({1, 2, 3}); }, false},
        {"something left another subtree",
         [](Transform*, Transform* other) { engine::World::Get().Destroy(Make("coin", other)->gameObject()); },
         false},
    };
    for (const auto& c : cases) {
        Transform* figure = Make("figure");
        Make("legL", figure);
        Transform* arm = Make("armL", figure);
        Transform* hand = Make("hand", arm);
        Transform* other = Make("other");
        RunFrames(1);  // the coin of the last case goes at the end of a frame
        const uint32_t before = figure->gameObject()->subtreeEpoch();
        const uint32_t armBefore = arm->gameObject()->subtreeEpoch();
        c.act(hand, other);
        RunFrames(1);
        EXPECT_EQ(figure->gameObject()->subtreeEpoch() != before, c.figureChanges) << c.what;
        EXPECT_EQ(arm->gameObject()->subtreeEpoch() != armBefore, c.figureChanges) << c.what;
        engine::World::Get().Destroy(figure->gameObject());
        engine::World::Get().Destroy(other->gameObject());
        RunFrames(1);
    }
}

TEST_F(TransformTest, FindFollowsChildNamesIncludingInactiveOnes) {
    Transform* ward = Make("Ward");
    Transform* bed = Make("Bed", ward);
    Transform* pillow = Make("Pillow", bed);
    Make("Pillow", ward);  // same name one level up
    bed->gameObject()->SetActive(false);

    EXPECT_EQ(ward->Find("Bed"), bed);
    EXPECT_EQ(ward->Find("Bed/Pillow"), pillow);
    EXPECT_EQ(ward->Find("Pillow"), ward->GetChild(1));
    EXPECT_EQ(ward->Find("Pillow/Bed"), nullptr);
    EXPECT_EQ(ward->Find("Missing"), nullptr);
    EXPECT_EQ(ward->Find(""), nullptr);
    EXPECT_EQ(bed->Find("Bed"), nullptr);  // only below itself
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform* list = Make("list");
    Transform* a = Make("a", list);
    Transform* b = Make("b", list);
    Transform* c = Make("c", list);
    Make("grandchild", a);  // a has a child of its own
    auto names = [&] {
        std::string s;
        for (int i = 0; i < list->childCount(); ++i) s += list->GetChild(i)->gameObject()->name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    c->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    a->SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    b->SetAsLastSibling();
    EXPECT_EQ(names(), "cab");
    c->SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    EXPECT_EQ(list->GetChild(3), nullptr);
    EXPECT_EQ(list->GetChild(-1), nullptr);
}

TEST_F(TransformTest, RootObjectsHaveASiblingOrderToo) {
    Transform* first = Make("first");
    Transform* second = Make("second");
    EXPECT_EQ(first->GetSiblingIndex(), 0);
    first->SetAsLastSibling();
    EXPECT_EQ(second->GetSiblingIndex(), 0);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
}

// --- GameObject::Find ---------------------------------------------------------

TEST_F(TransformTest, GameObjectFindTakesNamesAndPaths) {
    Transform* hospital = Make("Hospital");
    Transform* lobby = Make("Lobby", hospital);
    Transform* desk = Make("Desk", lobby);
    Transform* shut = Make("Shut", hospital);
    Make("Cupboard", shut);
    shut->gameObject()->SetActive(false);
    Transform* ui = Make("UIRoot");
    Transform* panel = Make("Panel", ui);
    engine::DontDestroyOnLoad(ui->gameObject());

    struct Case {
        const char* path;
        Transform* expected;
    };
    const Case cases[] = {
        {"Desk", desk},
        {"Lobby/Desk", lobby->Find("Desk")},
        {"Hospital/Lobby/Desk", desk},
        {"/Hospital/Lobby/Desk", desk},
        {"/Lobby/Desk", nullptr},     // a leading slash wants a scene root
        {"Hospital/Desk", nullptr},   // a path is child by child
        {"Shut", nullptr},            // inactive
        {"Cupboard", nullptr},        // under an inactive object
        {"Hospital/Shut/Cupboard", nullptr},
        {"Panel", panel},             // in the kept scene
        {"/UIRoot/Panel", panel},
        {"Nowhere", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* found = GameObject::Find(c.path);
        EXPECT_EQ(found ? found->transform() : nullptr, c.expected) << c.path;
    }
}

TEST_F(TransformTest, DontDestroyOnLoadOfAChildKeepsItsRootAndSaysSo) {
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    engine::DontDestroyOnLoad(child->gameObject());
    EXPECT_EQ(root->gameObject()->scene(), engine::World::Get().dontDestroyScene());
    EXPECT_EQ(child->parent(), root);
    EXPECT_TRUE(LogContains("DontDestroyOnLoad"));
}

}  // namespace
}  // namespace scene_tests
