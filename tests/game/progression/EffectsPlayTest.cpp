// The interface effects in the shipped game: made under a view where a
// reward is shown, drawn there, and gone once their particles are.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/core/EffectManager.h"
#include "tests/support/PlayWorld.h"

namespace {

class EffectsPlay : public testing_support::PlayWorld {};

TEST_F(EffectsPlay, RewardEffectsShowWhereTheyAreMadeAndGoAway) {
    ASSERT_TRUE(Boot());
    ASSERT_NE(game::UIManager::AddView("SettingView"), nullptr);
    RunFrames(2);
    engine::GameObject* view = View("SettingView");
    for (const char* name : {"D2/fx_jinbi_dianji_bao", "D2/fx_dianji_jiangli"}) {
        SCOPED_TRACE(name);
        engine::GameObject* fx = game::EffectManager::CreateEffect(name, view->transform());
        ASSERT_NE(fx, nullptr);
        fx->transform()->SetLocalPosition(engine::Vector3(-380.f, 0.f, 0.f));
        engine::Ref<engine::GameObject> ref(fx);
        RunFrames(3);
        std::vector<engine::UIParticleSystem*> systems;
        fx->GetComponentsInChildren(systems);
        ASSERT_FALSE(systems.empty());
        int drawn = 0;
        for (auto* ps : systems) {
            if (!ps->hasGeometry()) continue;
            ++drawn;
            float sx = 0.f, sy = 0.f;
            for (const auto& v : ps->screenVertices()) sx += v.position.x, sy += v.position.y;
            sx /= (float)ps->screenVertices().size();
            sy /= (float)ps->screenVertices().size();
            // around the spot it was made at, 380 units left of the screen's centre
            EXPECT_NEAR(sx, 640.f - 380.f, 160.f) << ps->gameObject()->name();
            EXPECT_NEAR(sy, 360.f, 200.f) << ps->gameObject()->name();
        }
        EXPECT_GT(drawn, 1);
        RunSeconds(3);
        EXPECT_FALSE(ref.get()) << "gone once its particles are";
    }
    EXPECT_EQ(game::EffectManager::CreateEffect("D2/no_such_effect", view->transform()), nullptr);
    EXPECT_EQ(game::EffectManager::CreateEffect("D2/fx_dianji_jiangli", nullptr), nullptr);
}

}  // namespace
