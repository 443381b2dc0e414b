// Texture loading (stb_image), the missing-texture placeholder and the plain
// white texture that untextured materials sample.
#include "engine/render/Texture.h"

#include <mutex>
#include <set>

#include <stb/stb_image.h>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {

// `file` is what gets opened on disk; `path` is the name kept in the texture and used in the log.
// Null comes back when decoding fails, and no placeholder is put in here.
std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& file, const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks stb_image for RGBA whatever the picture holds, so the copy below takes four bytes
    // a pixel even when `channels` reports 1 or 3.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError("texture " + path + ": cannot decode " + file + " (" +
                        (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason") + ")");
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->path = path;
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + (size_t)w * h * 4);
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::LoadOrPlaceholder(const std::string& path) {
    if (auto t = Resources::Load<Texture>(path)) return t;
    // One line per path for the life of the process, however often it is drawn.
    static std::mutex m;
    // `insert` reports true for a path's first arrival alone, so the set both remembers and
    // decides; the lock keeps two threads from changing it at once.
    static std::set<std::string> warned;
    {
        std::lock_guard lock(m);
        if (warned.insert(path).second)
            Debug::LogWarning("texture " + path + " not found; drawing the placeholder");
    }
    return Placeholder();
}

std::shared_ptr<Texture> Texture::Placeholder() {
    // Built on the first call and shared by all callers: a change to its pixels shows wherever it
    // is drawn.
    static std::shared_ptr<Texture> p = [] {
        // 8x8 checks of 4x4 pixels each, magenta and black: obvious on screen.
        auto t = Create(8, 8);
        t->path = "<placeholder>";
        t->isPlaceholder = true;
        t->linearFilter = false;
        t->repeat = true;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Pixel (5, 2) gives 1 + 0, odd, so black; (5, 6) gives 1 + 1, even, so magenta.
                bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                uint8_t* px = &t->pixels[(size_t)(y * 8 + x) * 4];
                px[0] = magenta ? 255 : 0;
                px[1] = 0;
                px[2] = magenta ? 255 : 0;
                px[3] = 255;
            }
        return t;
    }();
    return p;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> w = [] {
        auto t = Create(1, 1);
        t->path = "<white>";
        t->pixels = {255, 255, 255, 255};
        return t;
    }();
    return w;
}

// Sizes below 1 become 1, so there is at least one pixel; all start as transparent black.
std::shared_ptr<Texture> Texture::Create(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->width = width > 0 ? width : 1;
    t->height = height > 0 ? height : 1;
    t->pixels.assign((size_t)t->width * t->height * 4, 0);
    return t;
}

}  // namespace engine
