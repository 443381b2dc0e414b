// Component classes by name, and templates: fields and "@" references,
// nested templates with overrides, bad templates, Instantiate and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/SceneProbes.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Template;
using engine::Transform;
using engine::Vector3;

// Builds object trees from template resources and checks what comes out: node names and placement,
// component fields, resolved references and log lines. A test usually loads a template,
// instantiates it, walks to nodes by child path and reads the Part and Probe components found
// there. Part keeps copies of some fields taken in Awake, which is how the tests see whether
// reading and placing came first. Expected numbers such as hp 7 mirror the template data, so the
// two must change together.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Names are relative to the one test folder. The result is null when the file is absent or does
// not parse.
std::shared_ptr<Template> Load(const std::string& name) {
    return engine::Resources::Load<Template>("Prefabs/SceneCore/" + name);
}

// The path runs below `go`, which must not be null itself. Inactive nodes are found too, and a
// path without a match gives null, so tests assert on the result before using it.
GameObject* Child(GameObject* go, const char* path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

using TemplateTest = SceneTest;

// --- registry ------------------------------------------------------------------

TEST_F(TemplateTest, ComponentsAreMadeAndFoundByClassName) {
    EXPECT_TRUE(engine::ComponentRegistry::Has("TestProbe"));
    // Class names are matched with case.
    EXPECT_FALSE(engine::ComponentRegistry::Has("testprobe"));
    auto names = engine::ComponentRegistry::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "TestPart"), names.end());

    auto* go = GameObject::Create("desk");
    engine::Component* c = go->AddComponent("TestProbe");
    ASSERT_NE(dynamic_cast<Probe*>(c), nullptr);
    EXPECT_EQ(c->className(), "TestProbe");
    EXPECT_EQ(c->gameObject(), go);
    EXPECT_EQ(go->GetComponent("TestProbe"), c);
    // Awake and OnEnable run inside AddComponent. The exact comparison also shows that Start has
    // not run, as no frame has passed yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"desk.Awake", "desk.OnEnable"}));

    // An unknown name gives null and a log line, and must leave the object as it was: the
    // component count below stays at 2.
    EXPECT_EQ(go->AddComponent("NoSuchClass"), nullptr);
    EXPECT_TRUE(LogContains("NoSuchClass"));
    EXPECT_EQ(go->GetComponent("NoSuchClass"), nullptr);
    EXPECT_EQ(go->components().size(), 2u);  // the Transform and the probe
}

TEST_F(TemplateTest, UnregisteredClassHasNoName) {
    // This type is never passed to Register. The class name comes from registration, not from the
    // C++ type, so it stays empty.
    struct Unlisted : engine::Component {};
    auto* c = GameObject::Create("x")->AddComponent<Unlisted>();
    EXPECT_EQ(c->className(), "");
}

// --- fields and references -------------------------------------------------------

TEST_F(TemplateTest, InstantiateReadsFieldsAndReferencesBeforeAwake) {
    auto t = Load("Patient");
    ASSERT_NE(t, nullptr);
    GameObject* patient = engine::Instantiate(t);
    ASSERT_NE(patient, nullptr);
    GameObject* body = Child(patient, "Body");
    GameObject* hand = Child(patient, "Body/Hand");
    ASSERT_NE(hand, nullptr);

    EXPECT_EQ(patient->name(), "Patient");
    EXPECT_EQ(patient->layer(), engine::LayerMask::Pawn);
    EXPECT_EQ(patient->tag(), "Patient");
    EXPECT_EQ(patient->scene(), engine::World::Get().activeScene());
    ExpectNear(patient->transform()->position(), {1, 0, 2});
    ExpectNear(patient->transform()->localEulerAngles(), {0, 90, 0});
    ExpectNear(hand->transform()->localPosition(), {0.5f, 0, 0});

    auto* part = patient->GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    // Part starts with hp -1, speed 0 and an empty label, so these values can only have come
    // through ReadFields.
    EXPECT_EQ(part->hp, 7);
    EXPECT_FLOAT_EQ(part->speed, 1.5f);
    EXPECT_EQ(part->label, "walker");
    ExpectNear(part->offset, {0, 1.8f, 0});
    EXPECT_EQ(part->ids, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(part->target, hand);  // a node built after the component
    EXPECT_EQ(part->rootRef, patient->transform());
    EXPECT_EQ(part->points, (std::vector<Transform*>{body->transform(), hand->transform()}));
    // A reference that matches no node is reported with its text, and the instance is still built.
    EXPECT_TRUE(LogContains("@Body/NoSuchNode"));

    // Awake comes after the whole template is built and read
    EXPECT_EQ(part->hpAtAwake, 7);
    // The hand is built after the component that points to it, so this would still be null if
    // Awake ran as soon as the component was made.
    EXPECT_EQ(part->targetAtAwake, hand);
    EXPECT_TRUE(hand->GetComponent<Probe>()->awoken());
    // An inactive node is built with its components, but they are not awoken.
    EXPECT_FALSE(Child(patient, "Badge")->activeSelf());
    EXPECT_FALSE(Child(patient, "Badge")->GetComponent<Probe>()->awoken());
}

TEST_F(TemplateTest, EachInstanceRefersToItsOwnNodes) {
    auto t = Load("Patient");
    GameObject* first = engine::Instantiate(t);
    GameObject* second = engine::Instantiate(t);
    // References are resolved anew for each instance. If the template kept the pointers from its
    // first use, the second patient would point at the first one's hand.
    EXPECT_EQ(second->GetComponent<Part>()->target, Child(second, "Body/Hand"));
    EXPECT_EQ(first->GetComponent<Part>()->target, Child(first, "Body/Hand"));
}

TEST_F(TemplateTest, NestedTemplatesTakeTheOverridesOfTheirParentNode) {
    // Load is not checked separately: Instantiate returns null for a null template, so the
    // assertion below catches both failures.
    GameObject* bed = engine::Instantiate(Load("Bed"));
    ASSERT_NE(bed, nullptr);
    GameObject* left = Child(bed, "LeftPillow");
    GameObject* right = Child(bed, "RightPillow");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(Child(bed, "Pillow"), nullptr);  // renamed by the override

    // position overridden, scale kept from the nested template's root
    ExpectNear(left->transform()->localPosition(), {-1, 0, 0});
    // An override replaces only what it names: losing the nested root's own values here would give
    // a scale of 1.
    ExpectNear(left->transform()->localScale(), {2, 2, 2});
    ExpectNear(right->transform()->localPosition(), {0, 0.5f, 0});

    // the nested template's references resolve inside that template
    auto* leftPart = left->GetComponent<Part>();
    ASSERT_NE(leftPart, nullptr);
    EXPECT_EQ(leftPart->hp, 1);
    EXPECT_EQ(leftPart->target, Child(left, "Feather"));
    EXPECT_TRUE(leftPart->awoken());
    // the outer template reaches into the nested one
    EXPECT_EQ(bed->GetComponent<Part>()->target, Child(bed, "LeftPillow/Feather"));

    // the override adds a component and a child, and deactivates
    EXPECT_FALSE(right->activeSelf());
    std::vector<Part*> parts;
    // Components come back in the order they were added, so index 0 is the nested template's own
    // Part (hp 1) and index 1 the one from the override (hp 9).
    right->GetComponents(parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->hp, 1);
    EXPECT_EQ(parts[1]->hp, 9);
    EXPECT_EQ(parts[1]->target, Child(right, "Feather"));
    // The override's inactive state has to be in place before the Awake pass, or this Part would
    // have been awoken like the left pillow's.
    EXPECT_FALSE(parts[0]->awoken());
    ASSERT_NE(Child(right, "Tassel"), nullptr);

    // a missing nested template leaves a named placeholder and a log line
    EXPECT_NE(Child(bed, "GhostPillow"), nullptr);
    EXPECT_TRUE(LogContains("NoSuchPillow"));
}

TEST_F(TemplateTest, OverridesChangeNodesInsideANestedTemplate) {
    GameObject* canopy = engine::Instantiate(Load("Canopy"));
    ASSERT_NE(canopy, nullptr);
    GameObject* soft = Child(canopy, "Soft");
    ASSERT_NE(soft, nullptr);
    // "." is the nested root: its own component takes the field, no second one is added
    std::vector<Part*> parts;
    soft->GetComponents(parts);
    // A size of 2 would mean that the override added a second Part instead of changing the
    // existing one. The assertion also guards the indexing below.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->hp, 7);
    EXPECT_EQ(parts[0]->target, Child(soft, "Feather"));  // fields not overridden stay
    ExpectNear(soft->transform()->localPosition(), {3, 0, 0});
    ExpectNear(soft->transform()->localScale(), {2, 2, 2});

    // a node by path: a class it lacks is added, references resolve in the outer template
    GameObject* feather = Child(soft, "Feather");
    ASSERT_NE(feather, nullptr);
    // The override reaches the active state of an inner node as well, not just its components.
    EXPECT_FALSE(feather->activeSelf());
    ASSERT_NE(feather->GetComponent<Part>(), nullptr);
    EXPECT_EQ(feather->GetComponent<Part>()->hp, 4);
    EXPECT_EQ(feather->GetComponent<Part>()->target, soft);
    EXPECT_NE(Child(soft, "Feather/Down"), nullptr);

    // a path the nested template lacks is named in the log; the rest is built
    EXPECT_NE(Child(canopy, "Odd/Feather"), nullptr);
    EXPECT_TRUE(LogContains("NoSuchNode"));
}

TEST_F(TemplateTest, UnknownComponentClassIsLoggedAndTheRestIsBuilt) {
    auto t = Load("Broken");
    ASSERT_NE(t, nullptr);
    GameObject* cabinet = engine::Instantiate(t);
    ASSERT_NE(cabinet, nullptr);
    EXPECT_TRUE(LogContains("NoSuchComponentClass"));
    // The message has to name the template as well as the class, so that the faulty file can be
    // found from the log.
    EXPECT_TRUE(LogContains("Prefabs/SceneCore/Broken"));
    ASSERT_NE(cabinet->GetComponent<Part>(), nullptr);
    EXPECT_EQ(cabinet->GetComponent<Part>()->hp, 3);
    GameObject* drawer = Child(cabinet, "Drawer");
    ASSERT_NE(drawer, nullptr);
    // The unknown class must not cut the Awake pass short for nodes further down.
    EXPECT_TRUE(drawer->GetComponent<Probe>()->awoken());

    // one line per template, not one per instance
    engine::Instantiate(t);
    // LogContains cannot tell one line from two, so the matches are counted after the second
    // instance.
    EXPECT_EQ(std::count_if(logLines().begin(), logLines().end(),
                            [](const std::string& l) { return l.find("NoSuchComponentClass") != std::string::npos; }),
              1);
}

TEST_F(TemplateTest, DeepHierarchyMayHoldANestedTemplate) {
    GameObject* tower = engine::Instantiate(Load("Tower"));
    ASSERT_NE(tower, nullptr);
    std::string path;
    // Makes "L2/L3/.../L18/", 17 names, which puts DeepPillow 18 levels below the tower's root.
    for (int i = 2; i <= 18; ++i) path += "L" + std::to_string(i) + "/";
    GameObject* pillow = Child(tower, (path + "DeepPillow").c_str());
    ASSERT_NE(pillow, nullptr);
    EXPECT_NE(pillow->GetComponent<Part>(), nullptr);
    EXPECT_NE(Child(pillow, "Feather"), nullptr);
    // Plain depth of nodes must not set off the message that stops templates nested in themselves.
    EXPECT_FALSE(LogContains("too deep"));
}

TEST_F(TemplateTest, TemplateContainingItselfStopsWithALogLine) {
    GameObject* mirror = engine::Instantiate(Load("Mirror"));
    ASSERT_NE(mirror, nullptr);
    EXPECT_TRUE(LogContains("too deep"));
    int depth = 0;
    // Follows the first child down and counts the steps: a root with one child and one grandchild
    // gives 2.
    for (Transform* t = mirror->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    // The two bounds ask for some nesting and a definite end, without fixing the exact limit.
    EXPECT_GT(depth, 1);
    EXPECT_LE(depth, 20);
}

TEST_F(TemplateTest, MissingOrBrokenTemplateFilesLoadAsNothing) {
    EXPECT_EQ(Load("NoSuchTemplate"), nullptr);
    EXPECT_EQ(Load("BadJson"), nullptr);
    EXPECT_TRUE(LogContains("broken JSON"));
    // The empty pointer is typed on purpose: a bare nullptr would choose the overload that takes a
    // GameObject.
    EXPECT_EQ(engine::Instantiate(std::shared_ptr<Template>()), nullptr);
    EXPECT_TRUE(LogContains("Instantiate: no template"));
}

// --- Instantiate variants ----------------------------------------------------------

TEST_F(TemplateTest, InstantiateAtAPlaceIsThereBeforeAwake) {
    auto t = Load("Patient");
    const auto rotation = engine::math::Euler(0, 180, 0);
    GameObject* a = engine::Instantiate(t, Vector3(5, 0, 5), rotation);
    ExpectNear(a->transform()->position(), {5, 0, 5});
    ExpectNear(a->transform()->eulerAngles(), {0, 180, 0});
    // The template's own position is {1, 0, 2}. Seeing that here would mean the object was moved
    // only after Awake.
    ExpectNear(a->GetComponent<Part>()->positionAtAwake, {5, 0, 5});

    Transform* ward = GameObject::Create("ward")->transform();
    ward->SetPosition({100, 0, 0});
    ward->SetEulerAngles({0, 90, 0});
    // Position and rotation are in world space even with a parent. Read as local to the ward,
    // turned 90 about Y at x = 100, the place would come out as {100, 0, -101} and the yaw as 270.
    GameObject* b = engine::Instantiate(t, Vector3(101, 0, 0), rotation, ward);
    EXPECT_EQ(b->transform()->parent(), ward);
    ExpectNear(b->transform()->position(), {101, 0, 0});
    ExpectNear(b->transform()->eulerAngles(), {0, 180, 0});
    ExpectNear(b->GetComponent<Part>()->positionAtAwake, {101, 0, 0});

    // under a parent without a place: the template's own local placement
    GameObject* c = engine::Instantiate(t, ward);
    ExpectNear(c->transform()->localPosition(), {1, 0, 2});
    // The previous instance is already child 0 of the ward, and new children go last.
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
}

TEST_F(TemplateTest, CopyOfAnInstanceTakesItsCurrentPlacementAndTheTemplatesFields) {
    GameObject* original = engine::Instantiate(Load("Patient"));
    original->SetName("Patient 12");
    original->transform()->SetPosition({9, 0, 9});
    original->transform()->SetLocalScale({3, 3, 3});
    original->GetComponent<Part>()->hp = 99;  // run-time state is not copied

    GameObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Patient 12");
    ExpectNear(copy->transform()->position(), {9, 0, 9});
    ExpectNear(copy->transform()->localScale(), {3, 3, 3});
    auto* part = copy->GetComponent<Part>();
    // Fields are read again from the template, so the copy gets 7 and not the 99 set above.
    EXPECT_EQ(part->hp, 7);
    EXPECT_EQ(part->target, Child(copy, "Body/Hand"));
    // A pointer copied straight from the original would still lead to the original's hand.
    EXPECT_NE(part->target, Child(original, "Body/Hand"));
    EXPECT_TRUE(part->awoken());
    // The original's current place is applied before Awake; the template alone would give {1, 0,
    // 2}.
    ExpectNear(part->positionAtAwake, {9, 0, 9});

    // an inactive original gives an inactive, sleeping copy under the given parent
    Transform* shelf = GameObject::Create("shelf")->transform();
    // Switched off only now, so the first copy above was made from an active original and is
    // awoken.
    original->SetActive(false);
    GameObject* sleeping = engine::Instantiate(original, shelf);
    EXPECT_EQ(sleeping->transform()->parent(), shelf);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_FALSE(sleeping->GetComponent<Part>()->awoken());
}

TEST_F(TemplateTest, CopyOfAHandMadeObjectCopiesItsPlacementAndSaysSo) {
    auto* go = GameObject::Create("handmade");
    go->transform()->SetPosition({1, 2, 3});
    // With no template to read from, only the name and placement are checked, and the log must
    // tell the caller.
    GameObject* copy = engine::Instantiate(go);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "handmade");
    ExpectNear(copy->transform()->position(), {1, 2, 3});
    EXPECT_TRUE(LogContains("was not built from a template"));
}

}  // namespace
}  // namespace scene_tests
