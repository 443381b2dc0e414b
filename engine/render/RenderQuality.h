// The high-quality switch of the renderer. High turns the costly effects on:
// ambient occlusion on the cameras whose profile asks for it, and smoothed
// edges under a software rasteriser (real GPUs multisample at any quality).
// Until the player chooses, the quality follows the GL renderer the back end
// found: a software rasteriser (llvmpipe and the like) gets the cheap path.
#pragma once

#include <string>

namespace engine {

class RenderQuality {
public:
    static bool high() { return chosen_ ? chosenHigh_ : !software_; }
    // The settings switch: wins over the default for the rest of the run.
    static void SetHigh(bool on) {
        chosen_ = true;
        chosenHigh_ = on;
    }
    // The back end's word on what draws ("" headless: treated as software).
    static void SetRenderer(const std::string& glRenderer);
    static const std::string& rendererName() { return renderer_; }
    static bool software() { return software_; }
    // llvmpipe, softpipe, swrast, SwiftShader, a "Software Rasterizer" and the like.
    static bool IsSoftwareRenderer(const std::string& glRenderer);
    // Back to the state before any back end or choice (tests, a new application).
    static void Reset();

private:
    static inline std::string renderer_;
    static inline bool software_ = true;
    static inline bool chosen_ = false;
    static inline bool chosenHigh_ = false;
};

}  // namespace engine
