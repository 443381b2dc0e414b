// The texture a font's glyphs live in, packed with stb_rect_pack. It starts
// small and doubles when full: every glyph is packed again into the bigger
// picture, the texture's version is bumped so the renderer uploads it anew,
// and `generation` moves so labels rebuild their texture coordinates.
// Pixels are RGBA (255, 255, 255, coverage): the normal textured path draws
// them tinted by the vertex colour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

class UIGlyphAtlas {
public:
    // Sizes are powers of two; the atlas is never larger than maxSize squared.
    explicit UIGlyphAtlas(int initialSize = 512, int maxSize = 4096);
    ~UIGlyphAtlas();
    UIGlyphAtlas(const UIGlyphAtlas&) = delete;
    UIGlyphAtlas& operator=(const UIGlyphAtlas&) = delete;

    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top row
    };

    // Stores a coverage bitmap (one byte a pixel, `pitch` bytes a row) and
    // returns its slot id, or -1 when it fits nowhere even at the largest size.
    int Add(int width, int height, const uint8_t* coverage, int pitch);
    const Slot& slot(int id) const { return slots_[id]; }
    size_t count() const { return slots_.size(); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int width() const;
    int height() const;
    // Moves whenever slots move (growth) or are dropped (Clear).
    uint32_t generation() const { return generation_; }
    int growCount() const { return grows_; }

    // Drops every slot and goes back to the initial size.
    void Clear();

    // Empty pixels kept around each glyph so linear filtering does not bleed.
    static constexpr int kPadding = 1;

private:
    bool Grow(int pendingWidth, int pendingHeight);
    void ResetPacker(int w, int h);

    struct Packer;
    std::unique_ptr<Packer> packer_;
    std::shared_ptr<Texture> texture_;
    std::vector<Slot> slots_;
    int initialSize_, maxSize_;
    uint32_t generation_ = 1;
    int grows_ = 0;
};

}  // namespace engine
