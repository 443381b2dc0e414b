// Music and effects on the headless audio back end (a clip counts as playing
// for its length): the switches, the playlist and the single effect player.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreLinks.h"
#include "game/core/SoundManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::SoundManager;

// Drives the static sound manager through its switches and play calls, then reads the outcome from
// its music source, its effect source and the back end's count of playing voices. Each test calls
// Boot first, because the sources are reached through the manager's static members. Time passes
// only in RunFrames and RunSeconds, so a clip's end is reached by stepping past its length.
// TearDown resets the links that Boot filled, as they are static and would carry over into the
// next test.
class SoundManagerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Voices casts the current back end to the null one without a check, so the back end must
        // be set here before a test counts voices.
        engine::Audio::SetBackend(nullptr);
        engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        // A skip in SetUp keeps the test body from running, so no test works with clips that
        // failed to load.
        if (!engine::Resources::Load<engine::AudioClip>("Sound/BGM1")) GTEST_SKIP() << "the sounds are not built";
    }
    void TearDown() override {
        game::CoreLinks::Reset();
        TestWorld::TearDown();
    }
    // The manager as the boot makes it, with the saved switches given.
    void Boot(bool music, bool effects) {
        // Both links are set before InitManager, so the manager meets the saved switches from its
        // first step. The lambdas capture by value because they outlive this call.
        game::CoreLinks::enableBGSound = [music] { return music; };
        game::CoreLinks::enableEffectSound = [effects] { return effects; };
        engine::GameObject::Create("GameMain")->AddComponent<SoundManager>()->InitManager();
    }
    static engine::AudioSource& Music() { return *SoundManager::bgmAudioSource; }
    static engine::AudioSource& Effects() { return *SoundManager::effectAudioSource; }
    static size_t Voices() { return static_cast<engine::NullAudioBackend&>(engine::Audio::backend()).playingCount(); }

    const std::vector<std::string> playlist{"BGM1", "BGM2", "BGM3"};
};

TEST_F(SoundManagerTest, MusicOffAtSceneStartKeepsThePlaylistAndLoopsWhenSwitchedOn) {
    Boot(false, true);
    SoundManager::PlayBGM(playlist);
    EXPECT_EQ(SoundManager::bgms, playlist);
    ASSERT_TRUE(SoundManager::currentBGM);
    // Thirty frames give a wrongly started track the chance to show up, which a check straight
    // after PlayBGM could miss.
    RunFrames(30);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Voices(), 0u);

    SoundManager::SetBGMEnable(true);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop()) << "the playlist's one-track-at-a-time mode was never entered";
    EXPECT_EQ(Music().clip(), SoundManager::currentBGM);
    SoundManager::SetBGMEnable(false);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SoundManagerTest, PlaylistStartsAnotherTrackWhenOneEnds) {
    Boot(true, true);
    SoundManager::PlayBGM(playlist);
    ASSERT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Music().loop());
    float length = Music().clip()->length;
    RunSeconds(length + 1.0);
    EXPECT_TRUE(Music().isPlaying()) << "a new random track follows";
    // The follower began when the first track ended, about one second ago. A position under 2
    // therefore shows a fresh start and not the old track running on.
    EXPECT_LT(Music().time(), 2.f);
    EXPECT_EQ(Voices(), 1u);
}

TEST_F(SoundManagerTest, EveryTrackEndIsFollowedByAnotherTrack) {
    Boot(true, true);
    SoundManager::PlayBGM(playlist);
    std::vector<std::string> played{Music().clip()->path};
    while (played.size() < 12) {
        const float left = Music().clip()->length - Music().time();
        // Stepping 0.2 seconds past the remaining time crosses one track end per pass, leaving the
        // follower near its beginning.
        RunSeconds(left + 0.2);
        ASSERT_TRUE(Music().isPlaying());
        // A changed path shows a new track. The position test also catches the same clip started
        // again, which the path alone would hide and which the check for repeats below must see.
        if (Music().clip()->path != played.back() || Music().time() < 1.f) played.push_back(Music().clip()->path);
    }
    // Twelve tracks give eleven neighbouring pairs, and no pair may hold the same clip twice.
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "track " << i;
    for (const std::string& name : playlist)
        EXPECT_NE(std::find(played.begin(), played.end(), "Sound/" + name), played.end()) << name << " is heard";
}

TEST_F(SoundManagerTest, AHospitalSoundNeverCutsOffAPlayersOne) {
    Boot(true, true);
    SoundManager::PlayEffectSound("effect_pick_coin", 1.25f);
    // The coin sound is still playing, so this request is dropped and the clip stays as it was.
    // The same call goes through once a second has passed.
    SoundManager::PlayAmbientEffect("effect_cure", 0.6f);
    EXPECT_EQ(Effects().clip()->path, "Sound/effect_pick_coin");
    RunSeconds(1.0);
    SoundManager::PlayAmbientEffect("effect_cure", 0.6f);
    EXPECT_EQ(Effects().clip()->path, "Sound/effect_cure");
    EXPECT_TRUE(Effects().isPlaying());
}

TEST_F(SoundManagerTest, SingleTrackLoops) {
    Boot(true, true);
    SoundManager::PlayBGM("BGM2");
    ASSERT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    EXPECT_EQ(Music().clip()->path, "Sound/BGM2");
}

TEST_F(SoundManagerTest, SecondEffectCutsOffTheFirst) {
    Boot(true, true);
    SoundManager::PlayEffectSound("effect_pick_coin", 1.25f);
    ASSERT_TRUE(Effects().isPlaying());
    SoundManager::PlayEffectSound("effect_click", 1.25f);
    EXPECT_EQ(Effects().clip()->path, "Sound/effect_click");
    // Both sounds share one source, so starting the second leaves one voice and not two.
    EXPECT_EQ(Voices(), 1u);
}

TEST_F(SoundManagerTest, EffectSwitchSilencesAndStops) {
    Boot(true, false);
    SoundManager::PlayEffectSound("effect_click", 1.f);
    EXPECT_FALSE(Effects().isPlaying());

    SoundManager::SetEffectSoundEnable(true);
    SoundManager::PlayEffectSound("effect_pick_coin", 1.f);
    ASSERT_TRUE(Effects().isPlaying());
    // Switching off also stops a sound already under way, besides refusing later ones as in the
    // first half.
    SoundManager::SetEffectSoundEnable(false);
    EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(SoundManagerTest, MissingSoundsAndEmptyPlaylistsPlayNothing) {
    Boot(true, true);
    EXPECT_EQ(SoundManager::LoadClip("no_such_sound"), nullptr);
    SoundManager::PlayEffectSound("no_such_sound", 1.f);
    SoundManager::PlayBGM("no_such_sound");
    // The spelled-out vector type selects the playlist overload, not the one taking a single name.
    SoundManager::PlayBGM(std::vector<std::string>{});
    RunFrames(5);
    EXPECT_EQ(Voices(), 0u);
    EXPECT_EQ(SoundManager::currentBGM, nullptr);
}

}  // namespace
