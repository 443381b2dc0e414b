// The window the player left is the window the next start opens, unless the
// command line asks for another; a window hidden from view pauses the game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GLPlatform.h"
#include "engine/render/gl/GLWindowState.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One start of the game on `dataDir` with these arguments; `play` runs while it is up.
template <typename Play>
void Start(const std::string& dataDir, std::vector<std::string> args, Play play) {
    // The final 0 keeps a video driver already set in the environment; offscreen is only the
    // fallback, so a run needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    args.insert(args.begin(), "hospital");
    AppOptions o;
    std::string err;
    // A failed assertion, like the skip further down, returns from Start alone. The calling test
    // carries on with its next Start.
    ASSERT_EQ(ParseOptions(args, o, err), ParseResult::Run) << err;
    // Set after parsing, so the test's own folder replaces whatever ParseOptions left there. Two
    // starts on the same folder share what was remembered.
    o.dataDir = dataDir;
    o.fixedDt = 1.0 / 30;
    o.assetsDir = HR_TEST_ASSET_DIR;
    Application app(o);
    ASSERT_TRUE(app.Init(CreateGLPlatform(o)));
    if (app.platform()->IsHeadless()) GTEST_SKIP() << "no GL context on this machine";
    // Init has made the GL context current on this thread, so SDL can name the game's window
    // without the platform exposing it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    app.RunFrame(1.0 / 30);
    play(app, window);
    // RunFrame handles the queued SDL events, so a resize or key press made by `play` reaches the
    // game before it shuts down.
    app.RunFrame(1.0 / 30);
    // The objects go first, while the application and its GL context are still up.
    World::Reset();
    app.Shutdown();
}

}  // namespace

// Four starts share one folder, and each expects what the earlier ones left: the default 1280,
// then 640x480, then 800x600 for one run only, then 640 again.
TEST(RememberedWindow, SizeComesBackUnlessTheCommandLineSaysOtherwise) {
    const std::string dir = testing_support::MakeTempDir("hr-window");
    Start(dir, {}, [](Application&, SDL_Window* w) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        EXPECT_EQ(width, 1280);  // nothing remembered yet: the default
        SDL_SetWindowSize(w, 640, 480);
    });
    Start(dir, {}, [](Application&, SDL_Window* w) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
        // The game's own idea of the screen must agree with SDL's, or the interface would be laid
        // out for another size.
        EXPECT_EQ(Screen::width(), 640);
    });
    // --window wins for this run and leaves the remembered window alone
    Start(dir, {"--window", "800x600"}, [](Application&, SDL_Window* w) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        EXPECT_EQ(width, 800);
        // A resize in a run under --window must not be stored either: if it were, the next start
        // would open 1000 wide instead of 640.
        SDL_SetWindowSize(w, 1000, 700);
    });
    Start(dir, {}, [](Application&, SDL_Window* w) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        EXPECT_EQ(width, 640);
    });
    std::filesystem::remove_all(dir);
}

TEST(RememberedWindow, FullScreenByF11ComesBackFullScreen) {
    const std::string dir = testing_support::MakeTempDir("hr-window-full");
    // SDL's desktop full screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this mask test
    // holds for both kinds of full screen.
    auto fullscreen = [](SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0; };
    Start(dir, {}, [&](Application& app, SDL_Window* w) {
        EXPECT_FALSE(fullscreen(w));
        // Zeroed, so the key press carries no modifiers and is not marked as a repeat.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        app.RunFrame(1.0 / 30);
        EXPECT_TRUE(fullscreen(w));
    });
    Start(dir, {}, [&](Application&, SDL_Window* w) { EXPECT_TRUE(fullscreen(w)); });
    // --window opens a window, whatever was remembered
    Start(dir, {"--window", "800x600"}, [&](Application&, SDL_Window* w) { EXPECT_FALSE(fullscreen(w)); });
    std::filesystem::remove_all(dir);
}

TEST(RememberedWindow, HiddenWindowSuspendsTheGame) {
    const std::string dir = testing_support::MakeTempDir("hr-window-hidden");
    Start(dir, {}, [](Application& app, SDL_Window* w) {
        EXPECT_FALSE(app.platform()->IsSuspended());
        SDL_HideWindow(w);
        // SDL reports hiding and showing as window events, so the suspended state is read only
        // after the queue has been polled.
        app.platform()->PollEvents();
        EXPECT_TRUE(app.platform()->IsSuspended());
        SDL_ShowWindow(w);
        app.platform()->PollEvents();
        EXPECT_FALSE(app.platform()->IsSuspended());
    });
    std::filesystem::remove_all(dir);
}

// A remembered place is kept only while it is on a display, and a size only
// up to the largest display.
TEST(RememberedWindow, FitsTheDisplaysThereAreNow) {
    constexpr int none = GLWindowState::kNoPosition;
    const std::vector<WindowRect> one{{0, 0, 1920, 1080}};
    // The second display covers x from 1920 up to 3200, so a window at x = 2000 stands 80 pixels
    // into it, but lies wholly off the first one.
    const std::vector<WindowRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::vector<WindowRect> displays;
        // Mind the order in the rows: the input lists width and height before x and y, while the
        // expected values that follow it list x and y first.
        GLWindowState in;
        int x, y, w, h;
    } cases[] = {
        {"on screen: kept", one, {800, 600, 100, 50, false}, 100, 50, 800, 600},
        {"on the second display: kept", two, {800, 600, 2000, 100, false}, 2000, 100, 800, 600},
        {"the second display is gone: centred", one, {800, 600, 2000, 100, false}, none, none, 800, 600},
        {"title bar above the top: centred", one, {800, 600, 100, -400, false}, none, none, 800, 600},
        {"a sliver left on the right: centred", one, {800, 600, 1900, 100, false}, none, none, 800, 600},
        {"larger than any display: shrunk", one, {4000, 3000, 0, 0, false}, 0, 0, 1920, 1080},
        {"no place remembered: centred", one, {800, 600, none, none, false}, none, none, 800, 600},
        {"no display known: as it was", {}, {800, 600, 5000, 5000, false}, 5000, 5000, 800, 600},
    };
    // Each case is copied because FitTo changes the state in place. The sliver case starts at x =
    // 1900 on a display 1920 wide, so only 20 pixels would show, and its place is dropped while
    // its size stays.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        c.in.FitTo(c.displays);
        EXPECT_EQ(c.in.x, c.x);
        EXPECT_EQ(c.in.y, c.y);
        EXPECT_EQ(c.in.width, c.w);
        EXPECT_EQ(c.in.height, c.h);
    }
}
