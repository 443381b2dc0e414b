// Draws a RenderFrame with OpenGL 3.3 core or OpenGL ES 3.0 into the current
// context's default framebuffer. Keeps the GPU copies of meshes and textures,
// made on first use and refreshed when their `version` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine {

class GLRenderer {
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Needs a current context; false (logged) when the shaders do not build.
    bool Init(bool desktopGL);
    void Draw(const RenderFrame& frame, int width, int height);
    // Frees every GL object; the context must still be current.
    void Shutdown();
    const RenderStats& stats() const { return stats_; }
    // Off: the still parts are drawn every frame instead of copied from the
    // picture kept of them.
    void SetKeepStillLayer(bool keep);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace engine
