// The event bus: binding rules, signature matching, order, and what handlers
// may do to the bus while a raise is running.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

using game::EventManager;
using game::GameEventType;

// The bus keeps its list and its instance in statics, so each test starts with a fresh manager and
// clears the bindings on the way out. Handlers write into calls, and tests compare that list to
// check who ran and in which order.
class EventBusTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        managerObject = engine::GameObject::Create("Managers");
        manager = managerObject->AddComponent<EventManager>();
        manager->InitManager();
    }
    void TearDown() override {
        // The static list outlives the fixture, and its handlers hold this or references to a
        // test's locals. They are dropped before the world goes down so that no later raise can
        // reach them.
        EventManager::allEvent.clear();
        TestWorld::TearDown();
    }

    engine::GameObject* Target(const std::string& name) { return engine::GameObject::Create(name); }

    // Binds a no-argument handler that writes `name` into the call list.
    void BindNamed(GameEventType e, engine::Object* target, const std::string& name) {
        EventManager::BindEvent(e, target, [this, name] { calls.push_back(name); });
    }

    // Gives 0 both for an id without a list and for one whose list has been emptied; tests that
    // care about the difference ask allEvent.count instead. It looks up with find, so asking does
    // not create an entry.
    size_t ListSize(GameEventType e) const {
        auto it = EventManager::allEvent.find(e);
        return it == EventManager::allEvent.end() ? 0 : it->second.size();
    }

    engine::GameObject* managerObject = nullptr;
    EventManager* manager = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, InitManagerLogsBecomesInstanceAndForgetsOldBindings) {
    EXPECT_TRUE(LogContains("Begin Init EventManager"));
    EXPECT_EQ(EventManager::instance, manager);

    BindNamed(GameEventType::OnRedChanged, Target("a"), "a");
    // Running it again on the same manager clears every binding, so the raise that follows finds
    // nobody.
    manager->InitManager();
    EXPECT_TRUE(EventManager::allEvent.empty());
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_TRUE(calls.empty());

    // Destroyed at once and not at the end of a frame, so that instance can be checked on the next
    // line without running one.
    engine::World::Get().DestroyImmediate(managerObject);
    EXPECT_EQ(EventManager::instance, nullptr);
}

TEST_F(EventBusTest, ManagerIsCreatedByClassName) {
    game::RegisterGameClasses();
    auto* c = Target("Boot")->AddComponent("EventManager");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<EventManager*>(c), nullptr);
}

TEST_F(EventBusTest, SecondBindOfATargetKeepsTheFirstHandler) {
    auto* view = Target("view");
    BindNamed(GameEventType::PlayerInfoChanged, view, "first");
    // A target holds one handler per event. The later bind is dropped, it does not replace the
    // first.
    BindNamed(GameEventType::PlayerInfoChanged, view, "second");
    EventManager::CallEvent(GameEventType::PlayerInfoChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(ListSize(GameEventType::PlayerInfoChanged), 1u);
}

TEST_F(EventBusTest, SecondBindWithAnotherSignatureIsIgnoredToo) {
    auto* view = Target("view");
    BindNamed(GameEventType::CoinChanged, view, "none");
    // The duplicate check looks at the target and the event but not the signature. The handler
    // kept takes no arguments, so a raise with two ints matches nothing; a call here would mean
    // the second bind got through.
    EventManager::BindEvent(GameEventType::CoinChanged, view, [&](int, int) { calls.push_back("int,int"); });
    EventManager::CallEvent(GameEventType::CoinChanged, 10, 5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, UnbindEventRemovesOneEventUnbindAllEventRemovesEvery) {
    auto* view = Target("view");
    auto* other = Target("other");
    const GameEventType events[] = {GameEventType::OnNurseChanged, GameEventType::OnStaffExpChange,
                                    GameEventType::OnLanguageChanged};
    for (auto e : events) {
        BindNamed(e, view, "view");
        BindNamed(e, other, "other");
    }

    EventManager::UnbindEvent(view, GameEventType::OnStaffExpChange);
    for (auto e : events) EventManager::CallEvent(e);
    // One group per event: both targets on the first, only other on the second, where view was
    // unbound, and both again on the third.
    EXPECT_EQ(calls, (std::vector<std::string>{"view", "other", "other", "view", "other"}));

    calls.clear();
    EventManager::UnbindAllEvent(view);
    for (auto e : events) EventManager::CallEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "other", "other"}));
}

// One target per signature in use, all on one id: each raise reaches exactly
// the handler of its own argument types.
TEST_F(EventBusTest, RaiseCallsOnlyHandlersOfItsExactSignature) {
    // All seven handlers share this id, so only the argument types of the raise decide which one
    // runs.
    const GameEventType e = GameEventType::CoinChanged;
    auto* point = Target("QueuePoint")->transform();
    std::vector<int> staff{4, 8};

    EventManager::BindEvent(e, Target("0"), [&] { calls.push_back("()"); });
    EventManager::BindEvent(e, Target("1"), [&](int a) { calls.push_back("(int) " + std::to_string(a)); });
    EventManager::BindEvent(e, Target("2"), [&](int a, int b) {
        calls.push_back("(int,int) " + std::to_string(a) + " " + std::to_string(b));
    });
    EventManager::BindEvent(e, Target("3"), [&](int a, int b, int c) {
        calls.push_back("(int,int,int) " + std::to_string(a + b + c));
    });
    EventManager::BindEvent(e, Target("4"), [&](int a, engine::Transform* t) {
        calls.push_back("(int,Transform*) " + std::to_string(a) + " " + t->gameObject()->name());
    });
    // The handler takes a const reference and is raised with a plain vector variable, so const and
    // reference do not count in the match.
    EventManager::BindEvent(e, Target("5"), [&](const std::vector<int>& ids, int b) {
        calls.push_back("(vector,int) " + std::to_string(ids.size()) + " " + std::to_string(b));
    });
    EventManager::BindEvent(e, Target("6"), std::function<void(unsigned, int)>([&](unsigned, int) {
                                calls.push_back("(unsigned,int)");
                            }));

    struct Case {
        const char* name;
        // The signature comes from the types written in the call, so each case needs a lambda of
        // its own.
        std::function<void()> raise;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"none", [&] { EventManager::CallEvent(e); }, {"()"}},
        {"int", [&] { EventManager::CallEvent(e, 3); }, {"(int) 3"}},
        {"int,int", [&] { EventManager::CallEvent(e, 100, -5); }, {"(int,int) 100 -5"}},
        {"int,int,int", [&] { EventManager::CallEvent(e, 1, 2, 3); }, {"(int,int,int) 6"}},
        {"int,Transform*", [&] { EventManager::CallEvent(e, 9, point); }, {"(int,Transform*) 9 QueuePoint"}},
        {"vector,int", [&] { EventManager::CallEvent(e, staff, 106); }, {"(vector,int) 2 106"}},
        {"unsigned,int", [&] { EventManager::CallEvent(e, 1u, 2); }, {"(unsigned,int)"}},
        // close but not equal: no handler at all
        {"long,int", [&] { EventManager::CallEvent(e, 1L, 2); }, {}},
        {"GameObject* for Transform*", [&] { EventManager::CallEvent(e, 9, point->gameObject()); }, {}},
        {"int,int,int,int", [&] { EventManager::CallEvent(e, 1, 2, 3, 4); }, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.raise();
        // Comparing the whole list shows, where a handler matches, that it ran once and that the
        // other six stayed silent. The near misses expect an empty list: long is not converted to
        // int, and a GameObject pointer does not stand in for its Transform.
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(EventBusTest, FiveArgumentHandlersWork) {
    EventManager::BindEvent(GameEventType::HospitalLevelChanged, Target("t"),
                            [&](int a, int b, int c, int d, int f) { calls.push_back(std::to_string(a + b + c + d + f)); });
    EventManager::CallEvent(GameEventType::HospitalLevelChanged, 1, 2, 3, 4, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"15"}));
}

TEST_F(EventBusTest, HandlersRunInBindingOrderAndARebindGoesLast) {
    auto* a = Target("a");
    auto* b = Target("b");
    auto* c = Target("c");
    BindNamed(GameEventType::OnRedChanged, a, "a");
    BindNamed(GameEventType::OnRedChanged, b, "b");
    BindNamed(GameEventType::OnRedChanged, c, "c");
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    calls.clear();
    // Unbinding gives up the old place, and the new bind is appended, so a moves from the front to
    // the back.
    EventManager::UnbindEvent(a, GameEventType::OnRedChanged);
    BindNamed(GameEventType::OnRedChanged, a, "a");
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(EventBusTest, EmptiedListStaysAndARaiseOnItCallsNothing) {
    auto* a = Target("a");
    auto* b = Target("b");
    BindNamed(GameEventType::TipsGemAdd, a, "a");
    BindNamed(GameEventType::TipsGemAdd, b, "b");
    EventManager::UnbindEvent(a, GameEventType::TipsGemAdd);
    EventManager::UnbindAllEvent(b);
    // An emptied list keeps its entry in the map, unlike an id that was never bound, which has
    // none.
    ASSERT_EQ(EventManager::allEvent.count(GameEventType::TipsGemAdd), 1u);
    EXPECT_EQ(ListSize(GameEventType::TipsGemAdd), 0u);
    EventManager::CallEvent(GameEventType::TipsGemAdd);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, NullTargetsAndUnknownIdsAreSilentNoOps) {
    BindNamed(GameEventType::OnNurseChanged, nullptr, "null");
    // A null target is turned away before the list for the event is made.
    EXPECT_EQ(EventManager::allEvent.count(GameEventType::OnNurseChanged), 0u);

    auto* a = Target("a");
    BindNamed(GameEventType::OnNurseChanged, a, "a");
    EventManager::UnbindEvent(nullptr, GameEventType::OnNurseChanged);
    EventManager::UnbindAllEvent(nullptr);
    EventManager::UnbindEvent(Target("never bound"), GameEventType::OnNurseChanged);
    EventManager::UnbindEvent(a, GameEventType::OnTrainStaffChanged);  // an id nobody bound
    EventManager::CallEvent(GameEventType::OnTrainStaffChanged);
    EventManager::CallEvent(GameEventType::OnNurseChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // Neither unbinding nor raising an unknown id may add an entry, as indexing the map would do.
    EXPECT_EQ(EventManager::allEvent.count(GameEventType::OnTrainStaffChanged), 0u);
    EXPECT_FALSE(LogContains("EventManager:"));
}

TEST_F(EventBusTest, EmptyHandlerIsRefusedWithALogLine) {
    EventManager::BindEvent(GameEventType::OnNurseChanged, Target("a"), std::function<void()>());
    EventManager::BindEvent(GameEventType::TipsCoinAdd, Target("b"), std::function<void(int)>());
    EXPECT_EQ(ListSize(GameEventType::OnNurseChanged), 0u);
    EXPECT_EQ(ListSize(GameEventType::TipsCoinAdd), 0u);
    EXPECT_TRUE(LogContains("empty handler"));
    EventManager::CallEvent(GameEventType::OnNurseChanged);  // must not throw bad_function_call
}

// --- destroyed targets --------------------------------------------------------

TEST_F(EventBusTest, DestroyedTargetAnswersUntilTheFrameEndsThenIsDropped) {
    auto* patient = Target("patient");
    auto* desk = Target("desk");
    BindNamed(GameEventType::PatientGoBack, patient, "patient");
    BindNamed(GameEventType::PatientGoBack, desk, "desk");

    // Destroy only marks the object until the frame ends, so it still answers a raise made in the
    // same frame. After RunFrames it is dead, and its entry is gone from the list once the next
    // raise is over.
    engine::Destroy(patient);
    EventManager::CallEvent(GameEventType::PatientGoBack);
    EXPECT_EQ(calls, (std::vector<std::string>{"patient", "desk"}));

    RunFrames(1);
    calls.clear();
    EventManager::CallEvent(GameEventType::PatientGoBack);
    EXPECT_EQ(calls, (std::vector<std::string>{"desk"}));
    EXPECT_EQ(ListSize(GameEventType::PatientGoBack), 1u);
}

TEST_F(EventBusTest, DestroyedTargetOfAnotherSignatureIsDroppedByTheNextBind) {
    auto* patient = Target("patient");
    // The dead target's handler takes an int and the new one nothing, so the clean-up in BindEvent
    // must go over entries of every signature. Left in place, the dead entry would make the list
    // hold 2.
    EventManager::BindEvent(GameEventType::CallPatientToRest, patient, [](int) {});
    engine::World::Get().DestroyImmediate(patient);
    BindNamed(GameEventType::CallPatientToRest, Target("ward"), "ward");
    EXPECT_EQ(ListSize(GameEventType::CallPatientToRest), 1u);
}

// A plain engine object whose storage the test controls, so that a new object
// can be made at the very address of a destroyed one.
struct Token : engine::Object {};

TEST_F(EventBusTest, NewObjectAtADestroyedTargetsAddressCanBind) {
    // Storage on the stack, so the objects are made with placement new and ended by an explicit
    // destructor call; delete must not be used on them.
    alignas(Token) unsigned char storage[sizeof(Token)];
    auto* first = new (storage) Token;
    BindNamed(GameEventType::OnLanguageChanged, first, "first");
    first->~Token();

    // Same address, different object. A check by pointer alone would take it for the target
    // already bound, ignore the bind and leave the dead object's handler in place, so the bus has
    // to tell the two apart by more than the address.
    auto* second = new (storage) Token;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(storage));
    BindNamed(GameEventType::OnLanguageChanged, second, "second");
    EventManager::CallEvent(GameEventType::OnLanguageChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    calls.clear();
    EventManager::UnbindEvent(second, GameEventType::OnLanguageChanged);
    EventManager::CallEvent(GameEventType::OnLanguageChanged);
    EXPECT_TRUE(calls.empty());
    second->~Token();
}

// --- handlers that change the bus during a raise -----------------------------

TEST_F(EventBusTest, HandlerUnbindingItselfDoesNotDisturbTheWalk) {
    auto* a = Target("a");
    auto* b = Target("b");
    auto* c = Target("c");
    EventManager::BindEvent(GameEventType::OnRedChanged, a, [&] { calls.push_back("a"); });
    EventManager::BindEvent(GameEventType::OnRedChanged, b, [&, b] {
        calls.push_back("b");
        // The entry is removed while the walk stands on it. c still has to get its turn in this
        // raise, and b is missing from the second: a, b, c, then a, c.
        EventManager::UnbindAllEvent(b);
    });
    EventManager::BindEvent(GameEventType::OnRedChanged, c, [&] { calls.push_back("c"); });

    EventManager::CallEvent(GameEventType::OnRedChanged);
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST_F(EventBusTest, TargetUnboundByAnEarlierHandlerIsNotCalledAnyMore) {
    auto* a = Target("a");
    auto* b = Target("b");
    auto* c = Target("c");
    EventManager::BindEvent(GameEventType::OnRedChanged, a, [&, b] {
        calls.push_back("a");
        // b is bound but not yet reached, so the walk has to check each entry just before calling
        // it and not rely on what was bound when the raise began.
        EventManager::UnbindEvent(b, GameEventType::OnRedChanged);
    });
    BindNamed(GameEventType::OnRedChanged, b, "b");
    BindNamed(GameEventType::OnRedChanged, c, "c");
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventBusTest, TargetBoundDuringARaiseWaitsForTheNextRaise) {
    auto* a = Target("a");
    auto* late = Target("late");
    EventManager::BindEvent(GameEventType::OnRedChanged, a, [&, late] {
        calls.push_back("a");
        // Appended while the walk is running, but this raise stops at the handlers that were there
        // when it began. The second raise runs this bind again; late is already bound, so it is
        // ignored and late is called once.
        BindNamed(GameEventType::OnRedChanged, late, "late");
    });
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    EventManager::CallEvent(GameEventType::OnRedChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EventBusTest, NestedRaisesOfTheSameEventWalkTheWholeList) {
    // like a save inside a PlayerInfoChanged handler that raises it again
    auto* task = Target("task");
    auto* menu = Target("menu");
    int depth = 0;
    EventManager::BindEvent(GameEventType::PlayerInfoChanged, task, [&] {
        calls.push_back("task" + std::to_string(depth));
        // Only the outer call raises again; without this test the handler would call itself for
        // ever. The inner raise walks the full list at depth 1, giving task1 and menu1, before the
        // outer one reaches menu0.
        if (depth == 0) {
            ++depth;
            EventManager::CallEvent(GameEventType::PlayerInfoChanged);
            --depth;
        }
    });
    EventManager::BindEvent(GameEventType::PlayerInfoChanged, menu,
                            [&] { calls.push_back("menu" + std::to_string(depth)); });
    EventManager::CallEvent(GameEventType::PlayerInfoChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"task0", "task1", "menu1", "menu0"}));
}

TEST_F(EventBusTest, NestedRaiseThatUnbindsLeavesTheOuterWalkIntact) {
    auto* a = Target("a");
    auto* b = Target("b");
    auto* c = Target("c");
    auto* ward = Target("ward");
    EventManager::BindEvent(GameEventType::AddPatientToBuild, a, [&](int, int) {
        calls.push_back("a");
        EventManager::CallEvent(GameEventType::PatientGoBack, 7);
    });
    EventManager::BindEvent(GameEventType::AddPatientToBuild, b, [&](int, int) { calls.push_back("b"); });
    EventManager::BindEvent(GameEventType::AddPatientToBuild, c, [&](int, int) { calls.push_back("c"); });
    // the inner event's handler unbinds `a` (running) and `b` (not reached yet) from the outer event
    EventManager::BindEvent(GameEventType::PatientGoBack, ward, [&, a, b](int id) {
        calls.push_back("ward" + std::to_string(id));
        // a is still running at this point, so its handler, with the references it holds, must
        // stay alive until it returns even though it is unbound. b has not been reached and must
        // be skipped, which leaves a, ward7, c.
        EventManager::UnbindAllEvent(a);
        EventManager::UnbindAllEvent(b);
    });
    EventManager::CallEvent(GameEventType::AddPatientToBuild, 1, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "ward7", "c"}));
    EXPECT_EQ(ListSize(GameEventType::AddPatientToBuild), 1u);
}

TEST_F(EventBusTest, ThrowingHandlerEndsTheRaiseAndReachesTheCaller) {
    auto* a = Target("a");
    auto* b = Target("b");
    auto* c = Target("c");
    bool fail = true;
    EventManager::BindEvent(GameEventType::OnStaffChanged, a, [&](int) { calls.push_back("a"); });
    EventManager::BindEvent(GameEventType::OnStaffChanged, b, [&](int) {
        calls.push_back("b");
        if (fail) throw std::runtime_error("broken view");
    });
    EventManager::BindEvent(GameEventType::OnStaffChanged, c, [&](int) { calls.push_back("c"); });

    // The exception is not swallowed: it ends the walk at b, so c is not called.
    EXPECT_THROW(EventManager::CallEvent(GameEventType::OnStaffChanged, 3), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // the bus is still whole afterwards
    fail = false;
    calls.clear();
    // The throw must leave no trace: b stays bound, and the state of the broken-off walk must not
    // keep later raises from reaching the whole list.
    EventManager::CallEvent(GameEventType::OnStaffChanged, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
