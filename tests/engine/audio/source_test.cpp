// AudioSource on the null back end: a clip plays for its length in game time,
// loops keep going, and Stop, Pause, disabling and destroying end what plays.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace audio_test;
namespace fs = std::filesystem;

namespace {

// Plays short clips through AudioSource on a new null back end for each test and steps the world
// by hand, so sound passes in game time. The source is asked for its own state and place in the
// clip, the back end for the number of voices, which also covers one-shots and whatever might
// outlive its source. Ends are checked a little before and after they are due, so frame rounding
// cannot decide a result.
class AudioSourceTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Audio::SetBackend(nullptr);  // a fresh null back end
        folder = testing_support::MakeTempDir("hr-sounds");
        fs::create_directories(fs::path(folder) / "Sound");
        // The expected times in the tests follow from these lengths: 1.0 s for Jingle and 0.2 s
        // for Click.
        WriteBytes((fs::path(folder) / "Sound" / "Jingle.wav").string(), MakeWavSeconds(1.0));
        WriteBytes((fs::path(folder) / "Sound" / "Click.wav").string(), MakeWavSeconds(0.2));
        WriteBytes((fs::path(folder) / "Sound" / "Broken.wav").string(), "RIFF\x10\0\0\0WAVEnothing");
        Resources::SetRoots({HR_TEST_ASSET_DIR, folder});
        object = GameObject::Create("Speaker");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
        TestWorld::TearDown();
    }
    AudioSource* AddSource(const std::string& clip, bool loop = false) {
        auto* s = object->AddComponent<AudioSource>();
        s->SetLoop(loop);
        // SetClip loads by path, so a missing or damaged file is logged here, before any Play. The
        // returned pointer belongs to object and dies with it.
        s->SetClip(clip);
        return s;
    }
    // The cast to a reference throws std::bad_cast if another back end is installed, so a test
    // fails instead of counting voices in the wrong place.
    static NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(Audio::backend()); }
    static size_t Playing() { return Null().playingCount(); }

    std::string folder;
    GameObject* object = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipLengthInGameTime) {
    AudioSource* s = AddSource("Sound/Jingle");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    RunSeconds(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    RunSeconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    RunSeconds(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndItsTimeWraps) {
    AudioSource* s = AddSource("Sound/Jingle", true);
    s->Play();
    // Three full rounds and half of the fourth, so time() must give 0.5 and not 3.5.
    RunSeconds(3.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayStartsOver) {
    AudioSource* s = AddSource("Sound/Jingle", true);
    s->Play();
    RunSeconds(0.5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    s->Play();
    RunSeconds(0.2);
    // If Play went on from the old place, this would read about 0.7: 0.5 from before plus 0.2.
    EXPECT_NEAR(s->time(), 0.2f, 0.02f);
}

// 0.4 s played, 2.0 s held and 0.5 s more make 0.9 s of the 1.0 s clip; the last 0.2 s takes it
// past the end. isPlaying() is false during the pause although the place is kept, so it cannot
// tell a paused source from a stopped one.
TEST_F(AudioSourceTest, PauseHoldsThePlace) {
    AudioSource* s = AddSource("Sound/Jingle");
    s->Play();
    RunSeconds(0.4);
    s->Pause();
    RunSeconds(2.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 0.02f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    RunSeconds(0.5);
    EXPECT_TRUE(s->isPlaying()) << "the pause does not count against the clip";
    RunSeconds(0.2);
    EXPECT_FALSE(s->isPlaying());
}

// The first click runs from 0 to 0.2 s and the second from 0.1 to 0.3 s. With the looping music
// that gives three voices at 0.1 s, two at 0.25 s and one at 0.35 s.
TEST_F(AudioSourceTest, OneShotsOverlapTheMusicAndEndOnTheirOwn) {
    AudioSource* s = AddSource("Sound/Jingle", true);
    auto click = Resources::Load<AudioClip>("Sound/Click");
    ASSERT_TRUE(click);
    s->Play();
    s->PlayOneShot(click);
    RunSeconds(0.1);
    s->PlayOneShot(click, 0.5f);
    EXPECT_EQ(Playing(), 3u);
    RunSeconds(0.15);
    EXPECT_EQ(Playing(), 2u);  // the first click is over
    RunSeconds(0.1);
    EXPECT_EQ(Playing(), 1u);
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(click);
    s->Stop();
    EXPECT_EQ(Playing(), 0u) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStops) {
    AudioSource* s = AddSource("Sound/Jingle", true);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());

    s->SetEnabled(true);  // playOnAwake: enabling plays again, as a fresh object would
    EXPECT_TRUE(s->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(s->isPlaying());

    object->SetActive(true);
    EXPECT_EQ(Playing(), 1u);
    Destroy(object);
    // The count is read a frame after Destroy, while SetEnabled and SetActive must silence the
    // source before they return.
    RunFrames(1);
    EXPECT_EQ(Playing(), 0u);
}

TEST_F(AudioSourceTest, WorldTeardownLeavesNothingPlaying) {
    AudioSource* s = AddSource("Sound/Jingle", true);
    s->Play();
    World::Reset();  // drops every object without OnDestroy, as between scenes in tests
    // The reset dropped the object, so the pointer is cleared and the check asks the back end
    // instead of s.
    object = nullptr;
    EXPECT_EQ(Playing(), 0u);
}

TEST_F(AudioSourceTest, MissingClipLogsOnceAndPlayDoesNothing) {
    size_t before = logLines().size();
    AudioSource* s = AddSource("Sound/NoSuchSound");
    ASSERT_EQ(logLines().size(), before + 1);
    EXPECT_NE(logLines().back().find("Sound/NoSuchSound"), std::string::npos) << logLines().back();
    EXPECT_FALSE(s->clip());
    s->Play();
    s->Play();
    RunFrames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Playing(), 0u);
    EXPECT_EQ(logLines().size(), before + 1) << "Play on a source whose clip failed stays quiet";

    // This source was never given a path, so nothing has been logged for it yet. Its first Play
    // adds the one line and the second adds none.
    AudioSource* bare = object->AddComponent<AudioSource>();
    bare->Play();
    bare->Play();
    EXPECT_EQ(logLines().size(), before + 2) << "Play with no clip at all says so once";
}

TEST_F(AudioSourceTest, DamagedClipIsReportedByTheLoaderOnly) {
    size_t before = logLines().size();
    AudioSource* s = AddSource("Sound/Broken");
    EXPECT_FALSE(s->clip());
    ASSERT_EQ(logLines().size(), before + 1);
    EXPECT_NE(logLines().back().find("Broken.wav"), std::string::npos) << logLines().back();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

// Each case gives the component's fields and the state expected right after Instantiate, with no
// frame run in between. Volumes are clamped to 0..1: 3 becomes 1 and -1 becomes 0.
TEST_F(AudioSourceTest, TemplateFieldsSetTheSource) {
    ASSERT_TRUE(ComponentRegistry::Has("AudioSource"));
    struct Case {
        const char* fields;
        bool playing;
        bool loop;
        float volume;
        bool mute;
    } cases[] = {
        {R"({"clip": "Sound/Jingle"})", true, false, 1.f, false},  // playOnAwake is the default
        {R"({"clip": "sound/jingle", "loop": true, "volume": 0.4, "mute": true})", true, true, 0.4f, true},
        {R"({"clip": "Sound/Jingle", "playOnAwake": false, "volume": 3})", false, false, 1.f, false},
        {R"({"clip": "Sound/Jingle", "volume": -1})", true, false, 0.f, false},
    };
    for (auto& c : cases) {
        nlohmann::json node = {{"name", "Music"},
                               {"components", nlohmann::json::array({nlohmann::json::parse(c.fields)})}};
        node["components"][0]["type"] = "AudioSource";
        auto t = Template::Parse(node, "Test/Music");
        ASSERT_TRUE(t) << c.fields;
        GameObject* go = Instantiate(t);
        ASSERT_TRUE(go) << c.fields;
        auto* s = go->GetComponent<AudioSource>();
        ASSERT_TRUE(s) << c.fields;
        ASSERT_TRUE(s->clip()) << c.fields;
        EXPECT_NEAR(s->clip()->length, 1.0f, 1e-4) << c.fields;
        EXPECT_EQ(s->isPlaying(), c.playing) << c.fields;
        EXPECT_EQ(s->loop(), c.loop) << c.fields;
        EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.fields;
        EXPECT_EQ(s->mute(), c.mute) << c.fields;
        // Removed at once, so that a playing source of one case does not run on into the next.
        World::Get().DestroyImmediate(go);
    }
}

TEST_F(AudioSourceTest, MutedSourceKeepsTime) {
    AudioSource* s = AddSource("Sound/Jingle");
    // Set before Play, so muting must neither keep the clip from starting nor stop its clock.
    s->SetMute(true);
    s->Play();
    RunSeconds(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}
