// The headless back end: no window, no GPU. It keeps the screen size and,
// when asked, builds the same render list the GL back end draws and counts
// what drawing it would take (draw calls, triangles, interface quads). The
// list is only built on demand, so a headless frame does not pay for
// drawing nobody looks at.
#pragma once

#include "engine/core/Platform.h"
#include "engine/render/RenderList.h"

namespace engine {

class NullPlatform : public Platform {
public:
    NullPlatform(int width = 1280, int height = 720) : width_(width), height_(height) {}
    bool Init(const AppOptions& options) override;
    void PollEvents() override {}
    bool QuitRequested() const override { return false; }
    void Render() override;
    bool IsHeadless() const override { return true; }
    long framesRendered() const { return framesRendered_; }
    // What the last frame would have cost (built from the scene as it stands
    // at the end of that frame).
    const RenderStats& stats();
    const RenderFrame& frame();

private:
    void BuildIfNeeded();

    int width_, height_;
    long framesRendered_ = 0;
    bool built_ = false;
    RenderFrame frame_;
    RenderStats stats_;
};

}  // namespace engine
