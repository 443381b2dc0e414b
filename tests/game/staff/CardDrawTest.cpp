// The weighted pick of the card pools: the walk's edges, weights of 0, and
// 100,000 seeded draws per shipped pool that must follow its weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/data/GameDataManager.h"
#include "game/staff/CardViewScript.h"

namespace {

using game::CardViewScript;

struct PickCase {
    std::vector<float> weights;
    float r;
    int index;
};

TEST(CardDraw, WalkStopsAtTheFirstShareReachingTheDraw) {
    const std::vector<PickCase> cases = {
        {{1, 1, 2}, 0.f, 0},      {{1, 1, 2}, 0.1f, 0},     {{1, 1, 2}, 0.25f, 0},  {{1, 1, 2}, 0.2501f, 1},
        {{1, 1, 2}, 0.5f, 1},     {{1, 1, 2}, 0.5001f, 2},  {{1, 1, 2}, 1.f, 2},    {{5}, 0.7f, 0},
        {{0, 0, 0}, 0.3f, 2},     {{0, 1}, 0.f, 1},         {{0, 0, 3, 0}, 0.f, 2}, {{0, 0, 3, 0}, 1.f, 2},
        {{2, 0, 2}, 0.5f, 0},     {{2, 0, 2}, 0.5001f, 2},  {{1, 0}, 1.f, 0},       {{-1, 1}, 0.f, 1},
    };
    for (const PickCase& c : cases) {
        std::string w;
        for (float x : c.weights) w += std::to_string(x) + " ";
        EXPECT_EQ(CardViewScript::GetIndexByProp(c.weights, c.r), c.index) << "weights " << w << "r " << c.r;
    }
    EXPECT_EQ(CardViewScript::GetIndexByProp({}, 0.5f), -1);
}

// Counts of `draws` seeded picks must sit within 5 standard deviations of
// the weights' shares: a shift by one index or a skipped weight moves at least
// one count by dozens of deviations at this size.
void ExpectFollowsWeights(const std::vector<float>& weights, const std::string& what, uint64_t seed) {
    constexpr int kDraws = 100000;
    engine::Random::InitState(seed);
    std::vector<int> counts(weights.size(), 0);
    for (int i = 0; i < kDraws; ++i) {
        const int k = CardViewScript::GetIndexByProp(weights);
        ASSERT_GE(k, 0) << what;
        ASSERT_LT(k, (int)weights.size()) << what;
        ++counts[(size_t)k];
    }
    double sum = 0;
    for (float w : weights) sum += w > 0 ? w : 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double p = weights[i] > 0 ? weights[i] / sum : 0.0;
        if (p == 0.0) {
            EXPECT_EQ(counts[i], 0) << what << ": card " << i << " of weight 0 was drawn";
            continue;
        }
        const double mean = kDraws * p, sd = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(counts[i], mean, 5 * sd + 1) << what << ": card " << i << " of weight " << weights[i];
    }
}

TEST(CardDraw, HundredThousandDrawsOfEveryPoolFollowItsWeights) {
    engine::Resources::SetRoots({HR_ASSET_DIR});
    ASSERT_TRUE(game::GameDataManager::LoadGameData());
    int pools = 0;
    for (const auto& [id, pool] : game::GameDataManager::cardPool) {
        if (pool.type != 1) continue;
        ASSERT_EQ(pool.cards.size(), pool.prob.size()) << "pool " << id;
        ExpectFollowsWeights(pool.prob, "pool " + std::to_string(id), 1000 + (uint64_t)id);
        ++pools;
    }
    EXPECT_GE(pools, 5);
    // weights of 0 at the start, in the middle and at the end are never drawn
    ExpectFollowsWeights({0, 1, 0, 3, 0, 0, 6, 0}, "zeros between", 77);
    ExpectFollowsWeights({0, 0, 1}, "zeros first", 78);
}

}  // namespace
