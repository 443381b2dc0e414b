// Headless back end.
#include "engine/render/null/NullPlatform.h"

#include "engine/core/Screen.h"

namespace engine {

bool NullPlatform::Init(const AppOptions&) {
    Screen::SetSize(width_, height_);
    return true;
}

void NullPlatform::Render() {
    frame_.Build();
    stats_ = frame_.Count();
    RenderFrame::SetLastStats(stats_);
    ++framesRendered_;
}

}  // namespace engine
