// The shipped coin piles: popped out by CoinComp, they jump, spin and settle
// close to the spot the room dropped them on, so they stay in their room.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/core/GameRegistry.h"
#include "game/simulation/CoinComp.h"
#include "tests/support/TestWorld.h"

namespace {

// Each template path in the suite runs the whole test once: GetParam() hands over the path, while
// the TestWorld base supplies the scene and the frame stepping.
class CoinDrop : public testing_support::TestWorld, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({HR_ASSET_DIR});
        game::RegisterGameClasses();
        // The landing check wants y = 0, so it depends on the floor being switched on at exactly
        // that height.
        engine::Physics::SetFloorEnabled(true);
        engine::Physics::SetFloorHeight(0.f);
    }
};

TEST_P(CoinDrop, APoppedPileJumpsSpinsAndSettlesWhereItWasDropped) {
    auto tpl = engine::Resources::Load<engine::Template>(GetParam());
    ASSERT_TRUE(tpl);
    // The spot is about 3 units from the origin, so a pile that drifted back to the origin would
    // fail the 0.5 limit below.
    const engine::Vector3 drop(2.6f, 0.3f, -1.6f);
    engine::GameObject* pile = engine::Instantiate(tpl, drop, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    auto* body = pile->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    pile->AddComponent<game::CoinComp>()->InitComp(7, 10);
    // No frame has run yet, so this spin can only come from InitComp.
    EXPECT_GT(glm::length(body->angularVelocity()), 0.5f) << "it spins";

    float highest = drop.y;
    // Frames run one at a time because the peak lies in mid-flight; a single long run would show
    // just the resting height.
    for (int frame = 0; frame < 5 * 30; ++frame) {
        RunFrames(1);
        highest = std::max(highest, pile->transform()->position().y);
    }
    const engine::Vector3 at = pile->transform()->position();
    EXPECT_GT(highest, drop.y + 0.5f) << "it jumps out";
    EXPECT_LT(highest, drop.y + 4.f) << "a hop, not a launch";
    EXPECT_LT(glm::length(engine::Vector2(at.x - drop.x, at.z - drop.z)), 0.5f) << "it stays where it was dropped";
    EXPECT_NEAR(at.y, 0.f, 1e-3f) << "on the floor";
    // up().y is the cosine of the tilt: 0.999 allows about 2.6 degrees, while the heading around
    // the vertical stays free.
    EXPECT_GT(pile->transform()->up().y, 0.999f) << "the right way up";
    RunSeconds(2);
    EXPECT_EQ(pile->transform()->position(), at) << "and there it stays";
}

INSTANTIATE_TEST_SUITE_P(ShippedPiles, CoinDrop, testing::Values("Item/Coin3D", "Item/CoinCrit"));

}  // namespace
