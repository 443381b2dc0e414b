// The window back end's event translation: SDL's top-left window coordinates
// become bottom-left screen pixels, fingers become touches, closing quits.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GLPlatform.h"
#include "tests/render_gl/GLTestWorld.h"

using namespace engine;

namespace {

// Puts hand-made events on SDL's own queue, runs a frame so that the window back end takes them
// in, and checks what arrives in Input, Screen or the platform's quit flag. Nothing is expected to
// change between the push and that frame. The fixture's 400 by 300 window gives the numbers for
// the coordinate checks. The test of the run options stands apart: it opens and shuts its own
// platforms without the fixture.
class WindowEvents : public testing_support::GLTestWorld {
protected:
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error. A
    // failed assertion leaves this helper, not the test that called it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // x and y are fractions of the window from its top left, as SDL reports fingers, not pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
};

}  // namespace

TEST_F(WindowEvents, MouseAndWheelArriveInScreenPixelsFromTheBottomLeft) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    Push(e);
    RunFrames(1);
    // Row 0 at the top is row 299 from the bottom, hence the extra 1: 300 - 1 - 20 = 279.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, kHeight - 1 - 20));

    // No motion event comes with this press, so the new mouse position has to be taken from the
    // button event itself.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 0;
    Push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 1.f;
    Push(e);
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, kHeight - 1));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.f);

    // Letting go of the right button must not be read as the left one, which was pressed above and
    // is still held.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    Push(e);
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(WindowEvents, TwoFingersMakeTwoTouches) {
    // SDL's finger ids are arbitrary numbers. Input hands out small ones in order of landing, so
    // 9001 becomes 0 and 42 becomes 1.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 0);
    EXPECT_EQ(b.fingerId, 1);
    EXPECT_EQ(a.phase, TouchPhase::Began);
    EXPECT_NEAR(a.position.x, 0.25f * kWidth, 1e-3f);
    // A quarter down from the top is three quarters up from the bottom: 0.75 * 300 = 225.
    EXPECT_NEAR(a.position.y, 0.75f * kHeight, 1e-3f);

    // spreading apart: a pinch as the toolkit sees it
    Finger(SDL_FINGERMOTION, 9001, 0.2f, 0.25f);
    Finger(SDL_FINGERMOTION, 42, 0.8f, 0.5f);
    RunFrames(1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 0.2f * kWidth, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 0.8f * kWidth, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(1).position.y, 0.5f * kHeight, 1e-3f);

    Finger(SDL_FINGERUP, 9001, 0.2f, 0.25f);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is still listed in the frame before; this further frame lets it go and frees
    // id 0, while finger 42 keeps id 1.
    RunFrames(1);
    // a new finger takes the free id
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    RunFrames(1);
    bool found = false;
    // Searched by id, so the test does not depend on where the new touch stands in the list.
    for (auto& t : Input::touches()) found |= t.fingerId == 0 && t.phase == TouchPhase::Began;
    EXPECT_TRUE(found);
}

TEST_F(WindowEvents, ResizingTheWindowResizesTheScreen) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 320, 200);
    RunFrames(2);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
    CapturedImage img;
    ASSERT_TRUE(gl->Capture(img));
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 200);
}

TEST_F(WindowEvents, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(gl->QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    RunFrames(1);
    EXPECT_TRUE(gl->QuitRequested());
}

// --window and --fullscreen reach the window the executable opens.
TEST(WindowOptions, WindowSizeAndDesktopFullScreenComeFromTheRunOptions) {
    // The final 0 keeps a driver that is already set. It must come before Init, since SDL picks
    // its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    struct Case {
        std::vector<std::string> args;
        bool fullscreen;
    } cases[] = {
        {{"--window", "800x600"}, false},
        {{"--window", "1024x768", "--fullscreen"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> argv{"hospital"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        AppOptions o;
        std::string err;
        ASSERT_EQ(ParseOptions(argv, o, err), ParseResult::Run) << err;
        auto platform = CreateGLPlatform(o);
        if (!platform->Init(o)) GTEST_SKIP() << "no GL context on this machine";
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        const Uint32 flags = SDL_GetWindowFlags(window);
        // SDL's desktop full-screen flag is made of more than one bit and shares one with plain
        // full screen, so the whole mask is compared, not just tested for non-zero.
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, c.fullscreen);
        // Desktop full screen takes the size of the desktop, so the requested size is checked for
        // a plain window only.
        if (!c.fullscreen) {
            EXPECT_EQ(Screen::width(), o.windowWidth);
            EXPECT_EQ(Screen::height(), o.windowHeight);
        }
        platform->Shutdown();
    }
}
