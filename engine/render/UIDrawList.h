// What the interface hands the renderer each frame: textured, coloured
// triangles in screen pixels (origin bottom left), in drawing order, each call
// optionally clipped to a screen rectangle. The UI layout phase fills it; the
// back end draws it after the 3D scene and before materials of queue 30000+.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;
    Color color;
};

struct UIDrawCall {
    std::shared_ptr<Texture> texture;  // null: plain colour
    std::vector<UIVertex> vertices;    // quads: every 4 vertices are one quad (0,1,2 / 2,3,0)
    bool clipped = false;
    Rect clip;                         // screen pixels, used when clipped
    bool alphaTexture = false;         // texture holds coverage only (glyphs): colour comes from vertices
                                       // coverage is the texture's alpha channel (RGB unused); uv (0,0) = picture's bottom left
};

class UIDrawList {
public:
    static std::vector<UIDrawCall>& calls() {
        static std::vector<UIDrawCall> c;
        return c;
    }
    static void Clear() { calls().clear(); }
};

}  // namespace engine
