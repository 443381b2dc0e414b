// A picture in memory (RGBA, 8 bits a channel, rows from the top). The GL back
// end uploads it on first use and again whenever `version` changes (the glyph
// atlas grows that way). Loaded from ".png"; a missing file gives the
// placeholder (magenta and black checks) and one log line.
// Texture coordinates: (0,0) is the picture's bottom left (the last row of `pixels`).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    static constexpr std::array<const char*, 1> kExtensions = {".png"};
    static std::shared_ptr<Texture> LoadFromFile(const std::string& file, const std::string& path);
    // Resources::Load<Texture>, or the placeholder when the path loads nothing.
    static std::shared_ptr<Texture> LoadOrPlaceholder(const std::string& path);
    static std::shared_ptr<Texture> Placeholder();
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> Create(int width, int height);

    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    uint32_t version = 1;         // bump after changing pixels
    bool linearFilter = true;
    bool repeat = false;
    bool isPlaceholder = false;
};

}  // namespace engine
