// Where the window was, how big and whether full screen, kept in the
// preference store across starts (not in the game's save).
#pragma once

#include <vector>

namespace engine {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class GLWindowState {
public:
    static constexpr int kNoPosition = -1000000;  // centre the window
    int width = 1280, height = 720;
    int x = kNoPosition, y = kNoPosition;
    bool fullscreen = false;

    // The remembered state, or the defaults where nothing (or nothing sane) is stored.
    static GLWindowState Load(int defaultWidth, int defaultHeight);
    void Save() const;
    // Keeps the window on one of the displays: a position saved on a screen
    // that is gone (or off every edge) centres it, and a size larger than the
    // biggest display shrinks to fit it.
    void FitTo(const std::vector<WindowRect>& displays);
};

}  // namespace engine
