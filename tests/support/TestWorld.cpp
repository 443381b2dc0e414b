// TestWorld set-up and teardown.
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <random>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/null/NullPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIWidget.h"

namespace fs = std::filesystem;

namespace testing_support {

// Two random numbers in the name keep tests running at the same time out of each other's folders.
// The caller removes the folder; nothing here does it later.
std::string MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(p);
    return p.string();
}

void TestWorld::SetUp() {
    // World, scenes and input are global state, so whatever an earlier test left is cleared before
    // the application is made.
    engine::World::Reset();
    engine::SceneManager::Reset();
    engine::Input::Reset();
    dataDir = MakeTempDir("hr-test");
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.hasSeed = true;
    o.seed = 12345;
    o.fixedDt = kStep;
    o.assetsDir = HR_TEST_ASSET_DIR;
    app = std::make_unique<engine::Application>(o);
    // The listener holds its own share of the list and no pointer to the fixture. It is added
    // before Init so that start-up messages are recorded too.
    auto lines = lines_;
    listener_ = engine::Debug::AddListener(
        [lines](engine::LogLevel, std::string_view m) { lines->emplace_back(m); });
    engine::Debug::SetEchoToStderr(false);
    ASSERT_TRUE(app->Init(std::make_unique<engine::NullPlatform>()));
}

// The objects go while the application still exists, and the data folder goes last, once nothing
// is left to write to it. The error code keeps a failed removal from throwing.
void TestWorld::TearDown() {
    engine::World::Reset();
    engine::SceneManager::Reset();
    engine::Debug::RemoveListener(listener_);
    engine::Debug::SetEchoToStderr(true);
    engine::Debug::SetLogFile("");
    app.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

void TestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) app->RunFrame(kStep);
}

void TestWorld::RunSeconds(double seconds) {
    // Summed steps of 1/30 can end a hair below the target; without the small allowance, one
    // second could take 31 frames instead of 30.
    double end = engine::Time::timeAsDouble() + seconds - 1e-9;
    while (engine::Time::timeAsDouble() < end) app->RunFrame(kStep);
}

// Only queues the tap: the caller must run frames before anything reacts to it.
void TestWorld::Tap(engine::Vector2 p) { engine::InputInjector::Tap(p); }

bool TestWorld::Click(const std::string& path) {
    RunFrames(1);  // lays the interface out, so the widget knows where it is on screen
    engine::GameObject* go = engine::GameObject::Find(path);
    engine::UIWidget* w = go ? go->GetComponent<engine::UIWidget>() : nullptr;
    if (!w || !w->wasDrawn()) return false;
    engine::Rect r = w->screenRect();
    Tap(engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    RunFrames(2);  // press, then release and click
    return true;
}

bool TestWorld::LogContains(const std::string& text) const {
    for (auto& l : *lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
