// The behaviours effect and button templates carry: self-removal once the
// particles are done, the trigger box, the render queue, the click sound and
// the press enlargement.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/core/ButtonClickSound.h"
#include "game/core/ButtonPress.h"
#include "game/core/CoreLinks.h"
#include "game/core/FXAutoDestroy.h"
#include "game/core/FXTopOnUI.h"
#include "game/core/FXTrigger.h"
#include "game/core/SoundManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class EffectBehaviours : public testing_support::TestWorld {
protected:
    // A one-shot system: a burst, particles living `life` seconds.
    static ParticleSystem* OneShot(GameObject* go, float life) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.2f;
        // With no steady rate the burst at the start is the only emission, so the last particle
        // dies `life` seconds after Play and each case can name its end time.
        ps->rateOverTime = 0.f;
        ps->startLifetime = life;
        ps->bursts = {{0.f, 3}};
        ps->Play();
        return ps;
    }
};

TEST_F(EffectBehaviours, AnEffectGoesOnceEveryParticleSystemHasStopped) {
    struct Case {
        const char* what;
        float rootLife, childLife, uiLife;  // 0: no such system
        // The longest lifetime plus 0.3 seconds of slack; with no system at all the effect must go
        // almost at once.
        double goneAfter;
    };
    const Case cases[] = {
        {"no systems at all", 0, 0, 0, 0.1},
        {"the root's system alone", 0.5f, 0, 0, 0.8},
        {"a child outlives the root", 0.3f, 1.2f, 0, 1.5},
        {"interface particles count too", 0, 0, 1.0f, 1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* fx = GameObject::Create("fx");
        if (c.rootLife > 0) OneShot(fx, c.rootLife);
        if (c.childLife > 0) OneShot(GameObject::Create("child", fx->transform()), c.childLife);
        if (c.uiLife > 0) {
            auto* ui = GameObject::Create("ui", fx->transform())->AddComponent<engine::UIParticleSystem>();
            ui->startLifetime = c.uiLife;
            ui->duration = 0.2f;
            ui->bursts = {{0.f, 3}};
            ui->Play();
        }
        engine::Ref<GameObject> ref(fx);
        fx->AddComponent<game::FXAutoDestroy>();
        // The wait is split so that the effect is seen alive 0.5 seconds before its end time. For
        // the child case that is 1.0 second, when the root's 0.3-second particles are long gone
        // and only the child's 1.2-second ones keep it. The case without systems ends at 0.1 and
        // skips this check.
        if (c.goneAfter > 0.5) {
            RunSeconds(c.goneAfter - 0.5);
            EXPECT_TRUE(ref.get()) << "still playing";
        }
        RunSeconds(std::min(c.goneAfter, 0.5));
        EXPECT_FALSE(ref.get());
    }
}

TEST_F(EffectBehaviours, ATriggerPlaysWhileSomethingOfItsLayersIsInItsBox) {
    GameObject* fx = GameObject::Create("glow");
    auto* box = fx->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(1.f));
    box->SetIsTrigger(true);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = true;
    auto* trigger = fx->AddComponent<game::FXTrigger>();
    // The mask has one bit per layer, so the layer number is shifted into place.
    trigger->mask = 1 << engine::LayerMask::Pawn;
    RunFrames(1);
    EXPECT_FALSE(ps->isEmitting()) << "stopped at first";

    GameObject* figure = GameObject::Create("figure");
    figure->SetLayer(engine::LayerMask::Pawn);
    figure->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.2f));
    // The figure spans 0.7 to 0.9 on x, outside the collider's own half size of 0.5 but within the
    // full size of 1 that the trigger reaches.
    figure->transform()->SetPosition(engine::Vector3(0.8f, 0.f, 0.f));  // inside: the box reaches a full size out
    RunFrames(2);
    EXPECT_TRUE(ps->isEmitting());

    figure->SetLayer(engine::LayerMask::Build);  // not a layer it listens to
    RunFrames(2);
    EXPECT_FALSE(ps->isEmitting());
    // The layer goes back first, so that distance alone can keep the particles stopped.
    figure->SetLayer(engine::LayerMask::Pawn);
    figure->transform()->SetPosition(engine::Vector3(5.f, 0.f, 0.f));
    RunFrames(2);
    EXPECT_FALSE(ps->isEmitting());

    GameObject* lonely = GameObject::Create("no box");
    lonely->AddComponent<ParticleSystem>();
    // Taken before the trigger is added, since the object is gone after the first frame.
    engine::Ref<GameObject> ref(lonely);
    lonely->AddComponent<game::FXTrigger>();
    RunFrames(1);
    EXPECT_FALSE(ref.get()) << "an effect trigger without a box removes itself";
}

TEST_F(EffectBehaviours, OnTopOfTheInterfaceWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<engine::Material>();
    GameObject* fx = GameObject::Create("spark");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->material = shared;
    fx->AddComponent<game::FXTopOnUI>();
    RunFrames(1);
    // Both checks together need the system to end up with a material of its own: the queue is
    // changed on that one and not on the shared one.
    EXPECT_EQ(ps->material->renderQueue, 30000);
    EXPECT_NE(shared->renderQueue, 30000) << "other effects drawing with it keep their queue";
}

TEST_F(EffectBehaviours, ButtonsClickAndGrowWhilePressed) {
    engine::Audio::SetBackend(nullptr);
    engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
    if (!engine::Resources::Load<engine::AudioClip>("Sound/effect_click")) GTEST_SKIP() << "the sounds are not built";
    bool effects = true;
    // The link is static while the lambda refers to a local, so it must not be called after this
    // test has returned.
    game::CoreLinks::enableEffectSound = [&effects] { return effects; };
    GameObject::Create("GameMain")->AddComponent<game::SoundManager>()->InitManager();

    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<engine::UIRoot>();
    GameObject* go = GameObject::Create("Btn", root->transform());
    go->AddComponent<engine::UIWidget>()->SetDimensions(200, 68);
    auto* button = go->AddComponent<engine::UIButton>();
    go->AddComponent<game::ButtonClickSound>();
    auto* press = go->AddComponent<game::ButtonPress>();

    // The handlers are called directly, with no frame run since the components were added, so
    // ButtonClickSound has to be hooked up as soon as it is added.
    for (auto& f : button->onClick) f();
    ASSERT_TRUE(game::SoundManager::effectAudioSource->isPlaying());
    EXPECT_EQ(game::SoundManager::effectAudioSource->clip()->path, "Sound/effect_click");
    game::SoundManager::SetEffectSoundEnable(false);
    for (auto& f : button->onClick) f();
    // No frame passes between the two clicks, so the switch also has to silence the sound that the
    // first click started.
    EXPECT_FALSE(game::SoundManager::effectAudioSource->isPlaying()) << "the effect switch is off";

    auto* w = go->GetComponent<engine::UIWidget>();
    press->OnPress(true);
    // Pressing adds 10 to the width and the height, 200 by 68 becoming 210 by 78, and releasing
    // takes the widget back.
    EXPECT_EQ(w->width(), 210);
    EXPECT_EQ(w->height(), 78);
    press->OnPress(false);
    EXPECT_EQ(w->width(), 200);
    EXPECT_EQ(w->height(), 68);
    // resized by its view in between (a tab that became the wide one): that size comes back
    w->SetDimensions(170, 72);
    // The size to restore is read at each press. One remembered from the earlier press would bring
    // back 200 instead of 170.
    press->OnPress(true);
    press->OnPress(false);
    EXPECT_EQ(w->width(), 170);
    game::CoreLinks::Reset();
}

}  // namespace
