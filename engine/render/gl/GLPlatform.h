// The windowed back end: an SDL2 window with an OpenGL 3.3 core context (or
// OpenGL ES 3.0 where core is not offered), mouse, wheel and touch input, and
// the GL renderer. Init fails (one log line) when there is no display, so the
// executable can fall back to the headless back end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/RenderList.h"
#include "engine/render/gl/GLWindowState.h"

struct SDL_Window;

namespace engine {

class GLRenderer;

struct GLPlatformSettings {
    int width = 1280;
    int height = 720;
    std::string title = "Hospital Rounds";
    // Multisampling: kAutoSamples gives 4x on a real GPU and none under a
    // software rasteriser (where it costs a third of the frame and 0.2 s of
    // start-up); 0 for none; dropped when the driver refuses it.
    static constexpr int kAutoSamples = -1;
    int msaaSamples = kAutoSamples;
    bool forceES = false; // skip the desktop context (tests of the ES 3.0 path)
    bool fullscreen = false;  // desktop full screen (--fullscreen)
    int x = GLWindowState::kNoPosition, y = GLWindowState::kNoPosition;  // top left; centred when unset
};

// A read-back of the drawn picture: RGBA, rows from the bottom (screen pixels).
struct CapturedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};

class GLPlatform : public Platform {
public:
    explicit GLPlatform(GLPlatformSettings settings = {});
    ~GLPlatform() override;

    bool Init(const AppOptions& options) override;
    void PollEvents() override;
    bool QuitRequested() const override { return quit_; }
    void Render() override;
    // Draws the last frame again into the back buffer and writes it as PNG.
    bool SaveScreenshot(const std::string& path) override;
    bool IsHeadless() const override { return false; }
    bool IsSuspended() const override { return suspended_; }
    void Shutdown() override;

    // Draws the last frame again and reads it back (tests, screenshots).
    bool Capture(CapturedImage& out);
    const RenderStats& stats() const { return stats_; }
    // "OpenGL 4.5 (Core Profile) ..." or "OpenGL ES 3.2 ...".
    const std::string& glVersion() const { return glVersion_; }
    // GL_RENDERER: "llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's name...
    const std::string& glRenderer() const { return glRenderer_; }
    int samples() const { return samples_; }
    bool isES() const { return es_; }
    // Whether the renderer keeps the picture of the still parts between frames
    // (on by default; off draws them every frame, for comparisons).
    void SetKeepStillLayer(bool keep);

    // Same as Init, for programs that drive the back end without an Application.
    bool Open();

private:
    bool CreateWindowAndContext(bool es, int samples, bool hidden);
    void DestroyWindowAndContext();
    void UpdateSize();
    Vector2 MouseToScreen(int x, int y) const;
    // Remembers where the window is now (when this run remembers it at all).
    void NoteWindowState();
    void ToggleFullscreen();

    GLPlatformSettings settings_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLRenderer> renderer_;
    RenderFrame frame_;
    RenderStats stats_;
    std::unordered_map<int64_t, int> fingers_;  // SDL finger id -> engine finger id
    std::string glVersion_, glRenderer_;
    int samples_ = 0;
    int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
    bool es_ = false;
    bool quit_ = false;
    bool videoUp_ = false;
    bool haveFrame_ = false;
    bool suspended_ = false;
    bool remember_ = false;  // the window came from the preferences, not the command line
    GLWindowState state_;
};

// The factory the executable uses: the default window, or the one the run
// options ask for (--window, --fullscreen).
std::unique_ptr<Platform> CreateGLPlatform();
std::unique_ptr<Platform> CreateGLPlatform(const AppOptions& options);

}  // namespace engine
