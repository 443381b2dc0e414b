// Which GL renderers are software rasterisers, and the quality they default to.
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Judges from its name whether a GL renderer draws in software, ignoring case and treating an
// empty name as software. SetRenderer stores that verdict, which decides the quality until a
// choice is made; Reset drops both.
bool RenderQuality::IsSoftwareRenderer(const std::string& glRenderer) {
    std::string s(glRenderer);
    // std::tolower needs a value in unsigned char range, hence the lambda's parameter type.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    if (s.empty()) return true;
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software", "lavapipe"})
        if (s.find(word) != std::string::npos) return true;
    return false;
}

void RenderQuality::SetRenderer(const std::string& glRenderer) {
    renderer_ = glRenderer;
    software_ = IsSoftwareRenderer(glRenderer);
}

void RenderQuality::Reset() {
    renderer_.clear();
    software_ = true;
    chosen_ = false;
    chosenHigh_ = false;
}

}  // namespace engine
