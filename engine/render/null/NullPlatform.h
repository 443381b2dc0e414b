// The headless back end: no window, no GPU. It keeps the screen size and
// counts the frames it was asked to draw.
#pragma once

#include "engine/core/Platform.h"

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

private:
    int width_, height_;
    long framesRendered_ = 0;
};

}  // namespace engine
