// Headless back end.
#include "engine/render/null/NullPlatform.h"

#include "engine/core/Screen.h"

namespace engine {

// Render only marks the cached list stale and counts the frame; the first stats() or frame() call
// afterwards rebuilds list and counts together, and later calls reuse them until the next Render.
bool NullPlatform::Init(const AppOptions&) {
    Screen::SetSize(width_, height_);
    return true;
}

void NullPlatform::Render() {
    built_ = false;
    ++framesRendered_;
}

void NullPlatform::BuildIfNeeded() {
    if (built_) return;
    frame_.Build();
    stats_ = frame_.Count();
    RenderFrame::SetLastStats(stats_);
    built_ = true;
}

const RenderStats& NullPlatform::stats() {
    BuildIfNeeded();
    return stats_;
}

const RenderFrame& NullPlatform::frame() {
    BuildIfNeeded();
    return frame_;
}

}  // namespace engine
