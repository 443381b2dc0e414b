// The settings view as a player uses it: opened from the menu, each switch
// flipped by a tap, saved and applied at once, and still in force after a
// restart; the language switch redraws what is on screen.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Profiler.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIHitBox.h"
#include "game/boot/GameManager.h"
#include "game/core/EventManager.h"
#include "game/core/ProfilerRecord.h"
#include "game/core/SoundManager.h"
#include "game/data/Util.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::SoundManager;

// Drives the settings window through taps in a booted game and compares three sides of each
// switch: the saved field, the effect in force and the Open or Close mark on its button. The
// switch table pairs each button path with its save field and a live check, and the tests loop
// over it. The restart and language tests lean on what an earlier tap has written to the save. The
// last two tests cover the performance log: its file name for a given time, and the button that
// starts and ends a recording.
const std::string kRows = "SettingView/Rows/";

// Reads the effect from the scene camera and not from the setting, so a switch that is saved but
// not applied shows up as a difference. No camera counts as off.
bool AmbientOcclusion() {
    engine::Camera* camera = game::GameManager::SenceCamera.get();
    return camera && camera->DrawsAmbientOcclusion();
}
// No audio source counts as not playing.
bool MusicPlaying() { return SoundManager::bgmAudioSource && SoundManager::bgmAudioSource->isPlaying(); }

// A new switch needs all of these: the tests compare the save, the live state and the button's
// marks with one another.
struct Switch {
    const char* what;
    std::string button;
    const char* field;               // in the saved "setting"
    std::function<bool()> applied;   // what the game does with it now
};

// Music must stay first, because the playlist check below taps kSwitches[0]. kRows must stay
// defined above this table: globals of one file are initialised from top to bottom, and the paths
// are built from it.
const Switch kSwitches[] = {
    {"music", kRows + "Music/btnBGSound", "enableBGSound", [] { return SoundManager::canPlayBGM && MusicPlaying(); }},
    {"effects", kRows + "Effect/btnEffectSound", "enableEffectSound", [] { return SoundManager::canPlayEffectSound; }},
    {"quality", kRows + "Quality/btnQuality", "enableQuality", [] { return AmbientOcclusion(); }},
};

class SettingView : public testing_support::PlayWorld {
protected:
    // An object that exists but is switched off, itself or through a parent, counts as not shown,
    // and so does a path that finds nothing.
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // A field absent from the save reads as false, the same as a switch that is off.
    static bool SavedSwitch(const char* field) { return Saved()["setting"].value(field, false); }
    // An absent language reads as 0, which differs from both values the tests expect: 1 for
    // Chinese and 2 for English.
    static int SavedLanguage() { return Saved()["setting"].value("localizationType", 0); }
    // The button of the language in use stays in its row but takes no press, so the hit box is
    // asked and not the visibility.
    static bool Pressable(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* hit = go ? go->GetComponent<engine::UIHitBox>() : nullptr;
        return hit && hit->enabled();
    }
    bool OpenFromMenu() { return Tap("MenuView/btnSetting") && ViewOpen("SettingView"); }
};

// Nothing here assumes a default: each switch is first checked as it stands, then tapped to the
// opposite value and back, which leaves the save as it was for the next one.
TEST_F(SettingView, EachSwitchIsSavedAndAppliedAtOnce) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(OpenFromMenu());
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.what);
        const bool before = SavedSwitch(s.field);
        EXPECT_EQ(s.applied(), before);
        EXPECT_EQ(Shown(s.button + "/Open"), before);
        EXPECT_EQ(Shown(s.button + "/Close"), !before);
        // A switch that starts on is expected to read false and then true; one that starts off,
        // true and then false.
        for (bool expected : {!before, before}) {
            ASSERT_TRUE(Tap(s.button));
            EXPECT_EQ(SavedSwitch(s.field), expected);
            EXPECT_EQ(s.applied(), expected);
            EXPECT_EQ(Shown(s.button + "/Open"), expected);
            EXPECT_EQ(Shown(s.button + "/Close"), !expected);
        }
    }
    // music off and on again: the track chosen last plays, still as a playlist
    ASSERT_TRUE(Tap(kSwitches[0].button));
    ASSERT_TRUE(Tap(kSwitches[0].button));
    // Two taps have turned music off and on again. The source must hold the current track without
    // looping, since a looping clip never ends and no next track could follow.
    ASSERT_TRUE(SoundManager::currentBGM);
    EXPECT_EQ(SoundManager::bgmAudioSource->clip(), SoundManager::currentBGM);
    EXPECT_FALSE(SoundManager::bgmAudioSource->loop());

    ASSERT_TRUE(Tap("SettingView/Window/BtnClose"));
    EXPECT_FALSE(ViewOpen("SettingView"));
}

TEST_F(SettingView, SwitchesSurviveARestartAndApplyAtStart) {
    ASSERT_TRUE(Boot());
    // The checks after the restart count on this start: one tap on each switch must turn quality
    // on and the other two off.
    ASSERT_FALSE(AmbientOcclusion()) << "a new game starts without the quality effect";
    ASSERT_TRUE(OpenFromMenu());
    for (const Switch& s : kSwitches) ASSERT_TRUE(Tap(s.button)) << s.what;
    ASSERT_TRUE(Tap(kRows + "Language/btnLanguage1"));

    // Starts the game again on the save the taps have just written, so the values below come from
    // start-up and not from the taps.
    ASSERT_TRUE(sim.Start());
    EXPECT_FALSE(SoundManager::canPlayBGM);
    EXPECT_FALSE(MusicPlaying()) << "the playlist is kept, nothing plays";
    EXPECT_FALSE(SoundManager::canPlayEffectSound);
    EXPECT_TRUE(AmbientOcclusion()) << "the quality switch shows on: its effect is on too";
    // Read before the settings view is opened, so the saved language must have been applied by the
    // start itself.
    EXPECT_EQ(LabelText("MenuView/btnManagement/Caption"), "Manage");

    ASSERT_TRUE(OpenFromMenu());
    for (const Switch& s : kSwitches) {
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses. Quality alone is expected to show Open.
        EXPECT_EQ(Shown(s.button + "/Open"), s.field == std::string("enableQuality")) << s.what;
    }
    // Button and saved numbers are crossed: btnLanguage1 is English and saves 2, btnLanguage2 is
    // Chinese and saves 1.
    EXPECT_FALSE(Pressable(kRows + "Language/btnLanguage1")) << "English is in use";
    EXPECT_TRUE(Pressable(kRows + "Language/btnLanguage2"));
}

TEST_F(SettingView, OpeningReappliesTheSavedLanguageOnce) {
    ASSERT_TRUE(Boot());
    int raised = 0;
    engine::GameObject* counter = engine::GameObject::Create("LanguageCounter");
    game::EventManager::BindEvent(game::GameEventType::OnLanguageChanged, counter, [&raised] { ++raised; });
    ASSERT_TRUE(OpenFromMenu());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SavedLanguage(), 1);
    EXPECT_FALSE(Pressable(kRows + "Language/btnLanguage2")) << "Chinese is in use";
    EXPECT_TRUE(Pressable(kRows + "Language/btnLanguage1"));
    // The handler holds a reference to the local counter, so it is unbound before that local goes
    // out of scope.
    game::EventManager::UnbindAllEvent(counter);
}

TEST_F(SettingView, TheLanguageSwitchRedrawsTheOpenViewsAndTheScene) {
    ASSERT_TRUE(Boot());
    ASSERT_NE(game::UIManager::AddView("ManagementView"), nullptr);
    RunFrames(2);
    const std::string area = "NewBuildView/List/Grid/BuildItem100/Name";
    const std::string hospital = "PlayerInfoView/Hospital/textHospitalName";
    // The Chinese texts are the yardstick: English must differ from them and the switch back must
    // restore them exactly, so the test needs no table text of its own. Empty ones would prove
    // nothing, hence the two asserts.
    const std::string name = LabelText(area), level = LabelText(hospital);
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(level.empty());
    ASSERT_EQ(LabelText("MenuView/btnManagement/Caption"), "管理");

    ASSERT_NE(game::UIManager::AddView("SettingView"), nullptr);
    RunFrames(2);
    ASSERT_TRUE(Tap(kRows + "Language/btnLanguage1"));
    EXPECT_EQ(SavedLanguage(), 2);
    EXPECT_EQ(LabelText("MenuView/btnManagement/Caption"), "Manage");
    EXPECT_EQ(LabelText("SettingView/Rows/Music/Label"), "Music");
    EXPECT_NE(LabelText(area), name);
    EXPECT_NE(LabelText(hospital), level);

    ASSERT_TRUE(Tap(kRows + "Language/btnLanguage2"));
    EXPECT_EQ(SavedLanguage(), 1);
    EXPECT_EQ(LabelText(area), name);
    EXPECT_EQ(LabelText(hospital), level);
    EXPECT_EQ(LabelText("MenuView/btnManagement/Caption"), "管理");
}

// ---------------------------------------------------------------- the performance log

TEST(ProfilerLogName, UsesATwentyFourHourClock) {
    struct Case {
        int hour, minute, second;
        const char* name;
    };
    const Case cases[] = {
        {0, 30, 0, "/profiler_20261225003000.log"},
        {9, 5, 7, "/profiler_20261225090507.log"},
        {12, 0, 0, "/profiler_20261225120000.log"},
        {15, 4, 5, "/profiler_20261225150405.log"},  // not 03: the afternoon keeps its own name
        {23, 59, 59, "/profiler_20261225235959.log"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0: 126 and 11 give the 202612 in the
        // expected names.
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 25;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(game::ProfilerRecord::LogFileName(t), c.name);
    }
}

TEST_F(SettingView, ThePerformanceLogButtonStartsAndEndsALogInTheDataFolder) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(OpenFromMenu());
    ASSERT_TRUE(Tap("SettingView/BtnProfiler"));
    ASSERT_TRUE(engine::Profiler::IsRecording());
    // Kept while the log is running, because the size of the same file is checked after it has
    // ended.
    const std::string file = game::ProfilerRecord::CurrentFile();
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(game::ProfilerRecord::DataFolder()));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(TipText(), game::Util::GetLocalString(game::ProfilerRecord::kStartKey));
    EXPECT_NE(engine::GameObject::Find(game::ProfilerRecord::kHolderName), nullptr);
    RunSeconds(2);
    // Takes the start tip away, so the text read after the second tap cannot be the old one.
    game::UIManager::RemoveView("TipsView");
    ASSERT_TRUE(Tap("SettingView/BtnProfiler"));
    EXPECT_FALSE(engine::Profiler::IsRecording());
    EXPECT_EQ(TipText(), game::Util::GetLocalString(game::ProfilerRecord::kStopKey));
    EXPECT_GT(std::filesystem::file_size(file), 0u) << "two seconds of frames were written";
}

}  // namespace
