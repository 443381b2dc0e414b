// The phases of the frame loop that later modules fill in (UI input and
// layout, navigation, animation). Here in the ground layer so a module can
// add its phase without knowing the application above it.
#pragma once

#include <functional>
#include <vector>

namespace engine {

struct FrameHooks {
    std::vector<std::function<void()>> uiInput, navigation, animation, uiLayout;
};

}  // namespace engine
