// GLTestWorld set-up and the pixel helpers.
#include "tests/render_gl/GLTestWorld.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using namespace engine;

namespace testing_support {

// Boots an engine with a GL window for a test, steps its frames and reads pixels back for
// comparison. SetUp resets the static engine state, creates the application and hands it the
// platform, keeping `gl` as a plain pointer to it. The log listener and the layout hook share
// their lists with the fixture, so LogCount reads what the one gathers and SetInterface changes
// what the other draws. TearDown clears the world and scenes before it destroys the application.
GLPlatformSettings GLTestWorld::Settings() const {
    GLPlatformSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.title = "render test";
    return s;
}

void GLTestWorld::SetUp() {
#ifdef HR_OFFSCREEN
    // ctest sets this too; a direct run of the program gets the same driver
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    World::Reset();
    SceneManager::Reset();
    Input::Reset();
    UIDrawList::Clear();
    dataDir = MakeTempDir("hr-gl-test");
    AppOptions o;
    o.dataDir = dataDir;
    o.hasSeed = true;
    o.seed = 777;
    o.fixedDt = kStep;
    o.assetsDir = HR_TEST_ASSET_DIR;
    app = std::make_unique<Application>(o);
    // The listener captures a copy of the shared pointer, so it co-owns the list and does not
    // reach through the fixture.
    auto lines = lines_;
    listener_ = Debug::AddListener([lines](LogLevel, std::string_view m) { lines->emplace_back(m); });
    Debug::SetEchoToStderr(false);
    auto p = std::make_unique<GLPlatform>(Settings());
    // Taken before the move below, after which the local pointer is empty.
    gl = p.get();
    // The skip returns from SetUp, so the hook below is not added; TearDown still runs, with `gl`
    // null.
    if (!app->Init(std::move(p))) {
        gl = nullptr;
        GTEST_SKIP() << "no GL context on this machine";
    }
    auto ui = ui_;
    app->hooks().uiLayout.push_back([ui] {
        // A filled list replaces the toolkit's calls outright; an empty one leaves them as they
        // are.
        if (!ui->empty()) UIDrawList::calls() = *ui;
    });
}

void GLTestWorld::TearDown() {
    World::Reset();
    SceneManager::Reset();
    UIDrawList::Clear();
    Debug::RemoveListener(listener_);
    Debug::SetEchoToStderr(true);
    Debug::SetLogFile("");
    app.reset();
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

void GLTestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) app->RunFrame(kStep);
}

CapturedImage GLTestWorld::Capture() {
    CapturedImage img;
    EXPECT_TRUE(gl->Capture(img));
    return img;
}

void GLTestWorld::SetInterface(std::vector<UIDrawCall> calls) { *ui_ = std::move(calls); }

int GLTestWorld::LogCount(const std::string& text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (auto& l : *lines_) n += l.find(text) != std::string::npos;
    return n;
}

RGB PixelAt(const CapturedImage& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

// Floor, then clamp: 12.9 reads pixel 12, and -0.5 becomes -1 and then 0.
RGB PixelAt(const CapturedImage& img, Vector3 s) { return PixelAt(img, (int)std::floor(s.x), (int)std::floor(s.y)); }

bool Near(RGB a, RGB b, int t) { return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t; }

std::string ToString(RGB c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

UIDrawCall UIQuad(Rect r, Color c, std::shared_ptr<Texture> tex) {
    UIDrawCall call;
    call.texture = std::move(tex);
    call.vertices = {{{r.x, r.y}, {0, 0}, c},
                     {{r.x, r.yMax()}, {0, 1}, c},
                     {{r.xMax(), r.yMax()}, {1, 1}, c},
                     {{r.xMax(), r.y}, {1, 0}, c}};
    return call;
}

}  // namespace testing_support
