// Fixture of the interface tests: the shipped game booted headless as a
// player starts it (real tables, scenes and views), driven the way a finger
// drives it: a widget is found by its object path, and the centre of its
// screen rectangle is tapped through the input injector.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "tools/soak/SimHarness.h"

namespace testing_support {

class PlayWorld : public ::testing::Test {
protected:
    void SetUp() override {
        listener_ = engine::Debug::AddListener(
            [lines = lines_](engine::LogLevel, std::string_view line) { lines->emplace_back(line); });
    }
    void TearDown() override { engine::Debug::RemoveListener(listener_); }

    // Log lines seen since the test began.
    bool LogContains(const std::string& text) const {
        for (const auto& l : *lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Boots a new game at a screen size; `prepare`, when given, changes the
    // booted game's save, which is then written and the game booted again on it.
    bool Boot(int width = 1280, int height = 720, const std::function<void()>& prepare = {}) {
        sim.SetScreen(width, height);
        if (!sim.Start()) return false;
        if (!prepare) return true;
        prepare();
        game::PlayerDataManager::WriteSaveNow();
        game::PlayerDataManager::FlushSaves();
        return sim.Start();
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) sim.Frame();
    }
    void RunSeconds(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < until) sim.Frame();
    }
    // Runs frames until `done` holds or `seconds` of game time pass.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= until) return false;
            sim.Frame();
        }
        return true;
    }

    // The active object at a path ("MenuView/btnManagement"), or null.
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

    // The screen rectangle of the widget at `path` as last drawn; none when it
    // is missing, inactive or was not drawn.
    static std::optional<engine::Rect> RectOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        engine::UIWidget* w = go ? go->GetComponent<engine::UIWidget>() : nullptr;
        if (!w || !w->wasDrawn()) return std::nullopt;
        return w->screenRect();
    }

    // Taps the centre of the widget at `path` as a player would, then runs the
    // frames that deliver the press, the release and the click. False when the
    // widget is not on screen.
    bool Tap(const std::string& path) {
        RunFrames(1);  // the interface lays out, so the widget knows where it is
        std::optional<engine::Rect> r = RectOf(path);
        if (!r) return false;
        engine::InputInjector::Tap(engine::Vector2(r->x + r->width * 0.5f, r->y + r->height * 0.5f));
        RunFrames(3);
        return true;
    }

    static bool ViewOpen(const std::string& name) {
        auto it = game::UIManager::showViews.find(name);
        return it != game::UIManager::showViews.end() && it->second.get() && !it->second->IsDestroying();
    }
    static engine::GameObject* View(const std::string& name) {
        return ViewOpen(name) ? game::UIManager::showViews[name].get() : nullptr;
    }
    // The text of the open tip, "" when no tip is shown.
    static std::string TipText() {
        engine::GameObject* tip = View("TipsView");
        engine::Transform* t = tip ? tip->transform()->Find("TipsText") : nullptr;
        auto* label = t ? t->gameObject()->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : std::string();
    }
    static std::string LabelText(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* label = go ? go->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : std::string();
    }

    // The save as the store holds it now (pending writes flushed).
    static nlohmann::json Saved() {
        game::PlayerDataManager::FlushSaves();
        return nlohmann::json::parse(engine::PlayerPrefs::GetString(game::PlayerDataManager::kPrefsKey, "{}"),
                                     nullptr, false);
    }

    sim_harness::Sim sim{1.0};

private:
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
    int listener_ = 0;
};

}  // namespace testing_support
