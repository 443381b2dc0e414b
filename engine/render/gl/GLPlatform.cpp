// SDL2 window, GL context, event translation and screenshots.
#include "engine/render/gl/GLPlatform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Profiler.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GLRenderer.h"

namespace engine {
namespace {

// SDL counts left, middle, right, while the engine has right as 1 and middle as 2, so the numbers
// cannot simply be shifted. -1 marks a button the engine has no number for, and PollEvents drops
// it.
int EngineButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

GLPlatform::GLPlatform(GLPlatformSettings settings) : settings_(std::move(settings)) {}

// Defined here because the header only forward-declares GLRenderer, and deleting the unique_ptr
// member needs the full type. Shutdown clears each handle it frees, so an earlier explicit call
// does no harm.
GLPlatform::~GLPlatform() { Shutdown(); }

std::unique_ptr<Platform> CreateGLPlatform() { return std::make_unique<GLPlatform>(); }

// Position and multisampling keep their defaults: the window is centred and the sample count is
// picked in Open.
std::unique_ptr<Platform> CreateGLPlatform(const AppOptions& options) {
    GLPlatformSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    return std::make_unique<GLPlatform>(std::move(settings));
}

// The stored window is read only while no window is open, no size was given on the command line
// and an Application exists. In the other cases remember_ stays as it was and Open works from
// settings_ alone.
bool GLPlatform::Init(const AppOptions& options) {
    // --window and --fullscreen win over the remembered window, and a run
    // that gave them leaves the remembered one as it was.
    if (!window_ && !options.windowGiven && Application::instance()) {
        state_ = GLWindowState::Load(settings_.width, settings_.height);
        settings_.width = state_.width;
        settings_.height = state_.height;
        settings_.x = state_.x;
        settings_.y = state_.y;
        settings_.fullscreen = state_.fullscreen;
        remember_ = true;
    }
    return Open();
}

// Steps: start SDL video, fit the position to the displays, refuse an invisible driver, create the
// window and context, then build the renderer on it. A failure after SDL has started goes through
// Shutdown, so a later call can begin afresh.
bool GLPlatform::Open() {
    if (window_) return true;  // already open: the executable probes before the application starts
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogWarning(std::string("no display: SDL cannot start its video (") + SDL_GetError() + ")");
        return false;
    }
    // SDL counts its subsystem starts; this flag makes Shutdown give back exactly the one taken
    // here.
    videoUp_ = true;
    if (settings_.x != GLWindowState::kNoPosition) {
        // a remembered place on a screen that is gone becomes the centre of this one
        std::vector<WindowRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
        }
        // The fitting works on a copy and its result goes to settings_ only, so state_ still holds
        // what was loaded until the window is moved, resized or switched.
        GLWindowState fit = state_;
        fit.width = settings_.width;
        fit.height = settings_.height;
        fit.x = settings_.x;
        fit.y = settings_.y;
        fit.FitTo(displays);
        settings_.width = fit.width;
        settings_.height = fit.height;
        settings_.x = fit.x;
        settings_.y = fit.y;
    }
    // With no X or Wayland display SDL quietly picks its offscreen driver; a
    // window nobody can see is no window, unless that driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=offscreen the names match and the run goes on; with the variable unset
    // the same driver is refused.
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        Debug::LogWarning(std::string("no display found (SDL could only offer its '") + driver + "' driver)");
        Shutdown();
        return false;
    }
    // Core 3.3 first, ES 3.0 next; each with multisampling, then without. On
    // the automatic setting the first window has none and stays hidden until
    // the renderer's name says whether multisampling is worth a second one.
    const bool autoSamples = settings_.msaaSamples == GLPlatformSettings::kAutoSamples;
    bool ok = false;
    // With msaaSamples at 8 the attempts are core 8x, core plain, ES 8x, ES plain, stopping at the
    // first that works. On the automatic setting they are hidden core, then hidden ES, both
    // without samples.
    for (bool es : {false, true}) {
        if (!es && settings_.forceES) continue;
        if (autoSamples) ok = CreateWindowAndContext(es, 0, true);
        else if (settings_.msaaSamples > 0 && CreateWindowAndContext(es, settings_.msaaSamples, false)) ok = true;
        else ok = CreateWindowAndContext(es, 0, false);
        if (ok) break;
    }
    if (ok && autoSamples) {
        if (!RenderQuality::IsSoftwareRenderer(glRenderer_)) {
            // Copied because CreateWindowAndContext writes es_ itself; both attempts below must
            // ask for the kind of context that just worked.
            const bool es = es_;
            // The sample count belongs to the pixel format chosen when the window is made, so it
            // cannot be raised on the existing one.
            DestroyWindowAndContext();
            ok = CreateWindowAndContext(es, 4, false) || CreateWindowAndContext(es, 0, false);
        } else {
            SDL_ShowWindow(window_);
        }
    }
    if (!ok) {
        // Logged before Shutdown, whose SDL calls could replace the error text.
        Debug::LogWarning(std::string("no GL window: neither an OpenGL 3.3 core nor an ES 3.0 context could be made (") +
                          SDL_GetError() + ")");
        Shutdown();
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop paces frames itself
    // This waits for the final context, as glRenderer_ is read from it. The renderer's ambient
    // occlusion pass and the log line below both ask RenderQuality for the outcome.
    RenderQuality::SetRenderer(glRenderer_);
    Profiler::SetRendererName(glRenderer_);
    renderer_ = std::make_unique<GLRenderer>();
    // The argument picks the GLSL header, 330 core or 300 es. A failed ambient occlusion shader
    // alone does not make this false; the other programs are required.
    if (!renderer_->Init(!es_)) {
        Debug::LogWarning("no GL window: the renderer's shaders did not build");
        Shutdown();
        return false;
    }
    UpdateSize();
    GLint samples = 0;
    // Asks what was really granted, since a driver may give another count than the one requested.
    glGetIntegerv(GL_SAMPLES, &samples);
    samples_ = samples;
    Debug::Log("GL back end: " + glVersion_ + " on " + glRenderer_ + ", " + std::to_string(drawableW_) + "x" +
               std::to_string(drawableH_) + ", " + std::to_string(samples) + "x multisampling, " +
               (RenderQuality::high() ? "high" : "fast") + " quality, video driver " + (driver ? driver : "?"));
    return true;
}

// Drops a trial window while leaving SDL video running for the next one. It must run before
// renderer_ exists, because it frees none of the renderer's GL objects.
void GLPlatform::DestroyWindowAndContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

// On success the context is current and es_, glVersion_ and glRenderer_ describe it. On failure
// both handles are null again, so the next attempt starts with nothing to free.
bool GLPlatform::CreateWindowAndContext(bool es, int samples, bool hidden) {
    // SDL keeps attributes between windows; without the reset, leftovers from a failed attempt
    // could carry into this one.
    SDL_GL_ResetAttributes();
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    // High DPI lets the drawable have more pixels than the window has points, which is why
    // UpdateSize keeps both sizes and MouseToScreen scales between them.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    // the desktop's own mode: no mode switch, the size follows the screen
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Both coordinates must be set; a lone x or y still gives a centred window.
    const bool placed = settings_.x != GLWindowState::kNoPosition && settings_.y != GLWindowState::kNoPosition;
    window_ = SDL_CreateWindow(settings_.title.c_str(), placed ? settings_.x : (int)SDL_WINDOWPOS_CENTERED,
                               placed ? settings_.y : (int)SDL_WINDOWPOS_CENTERED, settings_.width, settings_.height,
                               flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Reads the kind of context actually obtained rather than trusting `es`. The epoxy queries
    // need a current context, so they come after SDL_GL_MakeCurrent.
    es_ = !epoxy_is_desktop_gl();
    // epoxy gives ten times the major version plus the minor: 3.3 is 33, ES 3.0 is 30.
    int version = epoxy_gl_version();
    if ((es_ && version < 30) || (!es_ && version < 33)) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // An ES version string already begins with "OpenGL ES", so only desktop GL gets the prefix.
    glVersion_ = std::string(es_ ? "" : "OpenGL ") + (v ? v : "?");
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glRenderer_ = r ? r : "?";
    return true;
}

// Screen receives the drawable size in pixels, the same units as the pointer positions queued in
// PollEvents.
void GLPlatform::UpdateSize() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    Screen::SetSize(drawableW_, drawableH_);
}

Vector2 GLPlatform::MouseToScreen(int x, int y) const {
    // window points (top left) to drawable pixels (bottom left)
    float sx = windowW_ > 0 ? (float)drawableW_ / windowW_ : 1.f;
    float sy = windowH_ > 0 ? (float)drawableH_ / windowH_ : 1.f;
    // The top row maps to the highest pixel row: with a 1280x720 window and drawable, y = 0 gives
    // 719 and y = 719 gives 0.
    return {x * sx, drawableH_ - 1 - y * sy};
}

// Empties SDL's queue into Input and the platform's own flags. Closing only sets quit_, leaving
// the window up until Shutdown.
void GLPlatform::PollEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    UpdateSize();
                    NoteWindowState();
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                    NoteWindowState();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quit_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    PlayerPrefs::Save();  // a player who switches away may never come back
                }
                break;
            case SDL_KEYDOWN:
                // F11 or Alt+Enter: full screen and back, remembered for the next start
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                      (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    ToggleFullscreen();
                break;
            // Touches also arrive as SDL's emulated mouse, as the game expects
            // a tap to click.
            case SDL_MOUSEMOTION: Input::QueueMouseMove(MouseToScreen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = EngineButton(e.button.button);
                if (b >= 0)
                    Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, MouseToScreen(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEWHEEL: {
                // SDL negates the values when the system scrolls in the flipped direction; the
                // factor turns them back.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                Input::QueueWheel(Vector2(e.wheel.preciseX, e.wheel.preciseY) * dir);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives 0..1 from the top left
                Vector2 p(e.tfinger.x * drawableW_, (1.f - e.tfinger.y) * drawableH_);
                int64_t key = (int64_t)e.tfinger.fingerId;
                int id;
                // SDL's finger ids can be large and arbitrary, so each finger down keeps a small
                // index in fingers_. With 0 and 1 held and 0 lifted, the next finger gets 0 again.
                auto it = fingers_.find(key);
                if (it != fingers_.end()) {
                    id = it->second;
                } else {
                    // the smallest id not in use, like a phone's finger indices
                    id = 0;
                    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
                    fingers_[key] = id;
                }
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::QueueTouch(id, phase, p);
                // Erased only after the Ended touch is queued, so that event still carries the
                // finger's index, which is then free for another.
                if (e.type == SDL_FINGERUP) fingers_.erase(key);
                break;
            }
            default: break;
        }
    }
    // Read from the window after every poll instead of following minimise and restore events, so
    // it cannot drift from the real state.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    suspended_ = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Does nothing in a run that did not load the stored window, which keeps command-line sizes out of
// the preferences.
void GLPlatform::NoteWindowState() {
    if (!remember_ || !window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // full screen and minimised sizes are not the window the player chose
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(window_, &state_.width, &state_.height);
    SDL_GetWindowPosition(window_, &state_.x, &state_.y);
    state_.Save();
}

void GLPlatform::ToggleFullscreen() {
    // SDL's desktop full screen value includes the SDL_WINDOW_FULLSCREEN bit, so this one test
    // recognises both kinds.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // Done at once so Screen has the new size without waiting for the resize event; it applies
    // even when the choice is not remembered.
    UpdateSize();
    if (!remember_) return;
    // Only the flag changes; the stored size and place stay those of the normal window, ready for
    // leaving full screen.
    state_.fullscreen = full;
    state_.Save();
    PlayerPrefs::Save();
}

void GLPlatform::Render() {
    if (!window_ || !renderer_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The drawable can change between polls, and the renderer's viewport and targets are sized
    // from these members.
    if (w != drawableW_ || h != drawableH_) UpdateSize();
    frame_.Build();
    renderer_->Draw(frame_, drawableW_, drawableH_);
    // The renderer starts its counts anew in each Draw, so they are copied after it.
    stats_ = renderer_->stats();
    RenderFrame::SetLastStats(stats_);
    Profiler::NoteDrawn(stats_.drawCalls, stats_.triangles, stats_.stateChanges);
    // From here on Capture can draw frame_ again instead of building one.
    haveFrame_ = true;
    SDL_GL_SwapWindow(window_);
}

// Has no effect before Open has made the renderer, and a renderer made later starts with the layer
// on.
void GLPlatform::SetKeepStillLayer(bool keep) {
    if (renderer_) renderer_->SetKeepStillLayer(keep);
}

bool GLPlatform::Capture(CapturedImage& out) {
    if (!window_ || !renderer_) return false;
    // Before the first Render there is no frame to repeat, so one is built; haveFrame_ stays
    // false, and the next capture builds again.
    if (!haveFrame_) frame_.Build();
    // the back buffer is undefined after a swap, so the frame is drawn again
    renderer_->Draw(frame_, drawableW_, drawableH_);
    glFinish();
    out.width = drawableW_;
    out.height = drawableH_;
    out.rgba.resize((size_t)out.width * out.height * 4);
    // No padding between rows, matching the buffer of exactly width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // An error raised by the drawing above also counts as a failed capture, not just one from the
    // read.
    return glGetError() == GL_NO_ERROR;
}

bool GLPlatform::SaveScreenshot(const std::string& path) {
    CapturedImage img;
    if (!Capture(img)) {
        Debug::LogError("screenshot " + path + ": the picture could not be read back");
        return false;
    }
    // PNG rows go from the top; the read-back starts at the bottom
    std::vector<uint8_t> rows(img.rgba.size());
    const size_t stride = (size_t)img.width * 4;
    // In a picture 720 rows high, output row 0 comes from read-back row 719 and row 719 from row
    // 0.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&rows[(size_t)y * stride], &img.rgba[(size_t)(img.height - 1 - y) * stride], stride);
    // Byte 3 is the first pixel's alpha, and each step of 4 reaches the next pixel's.
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // the window has no see-through parts
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, rows.data(), (int)stride)) {
        Debug::LogError("screenshot " + path + ": cannot write the file");
        return false;
    }
    return true;
}

// Also called by the destructor and by a failing Open, so each part may be missing. The order
// matters: the renderer's GL objects go while their context is current, then the context, its
// window and last SDL video.
void GLPlatform::Shutdown() {
    if (renderer_ && context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_->Shutdown();
    }
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp_ = false;
    haveFrame_ = false;
    // Fingers still held would otherwise keep their indices taken in a window opened later.
    fingers_.clear();
}

}  // namespace engine
