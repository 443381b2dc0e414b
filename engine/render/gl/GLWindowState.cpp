// Loading, saving and fitting the remembered window.
#include "engine/render/gl/GLWindowState.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Moves a window's size, position and full-screen flag between the preference store and a
// GLWindowState. Load starts from the defaults and overlays what is stored, FitTo adjusts the
// object to the displays it is given, and Save writes all five keys. FitTo touches only the
// object, so its result is stored only by a later Save.
const char* const kWidth = "window.width";
const char* const kHeight = "window.height";
const char* const kX = "window.x";
const char* const kY = "window.y";
const char* const kFullscreen = "window.fullscreen";

}  // namespace

GLWindowState GLWindowState::Load(int defaultWidth, int defaultHeight) {
    GLWindowState s;
    s.width = defaultWidth;
    s.height = defaultHeight;
    if (!PlayerPrefs::HasKey(kWidth)) return s;
    const int w = PlayerPrefs::GetInt(kWidth, defaultWidth), h = PlayerPrefs::GetInt(kHeight, defaultHeight);
    // a hand-edited or damaged value falls back to the default size
    if (w >= AppOptions::kMinWindowSide && h >= AppOptions::kMinWindowSide && w <= AppOptions::kMaxWindowSide &&
        h <= AppOptions::kMaxWindowSide) {
        s.width = w;
        s.height = h;
    }
    // Read even when the size was rejected, so position and full screen survive a bad size.
    s.x = PlayerPrefs::GetInt(kX, kNoPosition);
    s.y = PlayerPrefs::GetInt(kY, kNoPosition);
    s.fullscreen = PlayerPrefs::GetInt(kFullscreen, 0) != 0;
    return s;
}

void GLWindowState::Save() const {
    PlayerPrefs::SetInt(kWidth, width);
    PlayerPrefs::SetInt(kHeight, height);
    PlayerPrefs::SetInt(kX, x);
    PlayerPrefs::SetInt(kY, y);
    PlayerPrefs::SetInt(kFullscreen, fullscreen ? 1 : 0);
}

void GLWindowState::FitTo(const std::vector<WindowRect>& displays) {
    if (displays.empty()) return;
    int maxW = 0, maxH = 0;
    // The maxima are independent: 1920x1080 beside 1080x1920 allows 1920x1920.
    for (const auto& d : displays) {
        maxW = std::max(maxW, d.w);
        maxH = std::max(maxH, d.h);
    }
    // The minimum is applied last, so it wins over a smaller display.
    width = std::max(AppOptions::kMinWindowSide, std::min(width, maxW));
    height = std::max(AppOptions::kMinWindowSide, std::min(height, maxH));
    if (x == kNoPosition || y == kNoPosition) return;
    // on screen when a good part of the title bar is: at least 64 x 32 pixels of it
    const bool visible = std::any_of(displays.begin(), displays.end(), [&](const WindowRect& d) {
        // With x = 1880 on a display spanning 0 to 1920, the overlap is 40, below 64, so that
        // display does not count. At y = -1 only 31 rows overlap, which fails too.
        const int left = std::max(x, d.x), right = std::min(x + width, d.x + d.w);
        const int top = std::max(y, d.y), bottom = std::min(y + 32, d.y + d.h);
        return right - left >= 64 && bottom - top >= 32;
    });
    if (!visible) x = y = kNoPosition;
}

}  // namespace engine
