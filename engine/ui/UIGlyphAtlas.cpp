// Glyph atlas packing and growth.
#include "engine/ui/UIGlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_rect_pack.h>

#include "engine/render/Texture.h"

namespace engine {

// Packs glyph bitmaps into one RGBA texture and enlarges it when a bitmap no longer fits. Add asks
// the packer for a place and falls back to Grow, which repacks every slot into a bigger picture.
// Slot ids are indices into slots_ and survive growth, while positions may not, which is why
// generation_ moves. Clear drops all ids and also does the constructor's first set-up.
struct UIGlyphAtlas::Packer {
    stbrp_context ctx;
    // The packer context points into this storage, so it is resized only together with a fresh
    // stbrp_init_target.
    std::vector<stbrp_node> nodes;
};

namespace {
// Gives 16 for anything smaller, 512 for 500 and 512 for 512 itself.
int PowerOfTwoAtLeast(int v) {
    int p = 16;
    while (p < v) p <<= 1;
    return p;
}

// White even where transparent, so filtering at a glyph's edge blends coverage only, not colour;
// Add then writes just the alpha byte.
void FillEmpty(std::vector<uint8_t>& px, size_t pixels) {
    px.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
        px[i * 4 + 3] = 0;
    }
}
}  // namespace

UIGlyphAtlas::UIGlyphAtlas(int initialSize, int maxSize)
    : packer_(std::make_unique<Packer>()),
      initialSize_(PowerOfTwoAtLeast(initialSize)),
      maxSize_(std::max(PowerOfTwoAtLeast(maxSize), PowerOfTwoAtLeast(initialSize))) {
    texture_ = std::make_shared<Texture>();
    texture_->path = "<glyph atlas>";
    texture_->linearFilter = true;
    Clear();
}

UIGlyphAtlas::~UIGlyphAtlas() = default;

int UIGlyphAtlas::width() const { return texture_->width; }
int UIGlyphAtlas::height() const { return texture_->height; }

void UIGlyphAtlas::ResetPacker(int w, int h) {
    // One node per column, the count stb_rect_pack asks for to use the full width without running
    // out.
    packer_->nodes.resize((size_t)w);
    stbrp_init_target(&packer_->ctx, w, h, packer_->nodes.data(), (int)packer_->nodes.size());
}

void UIGlyphAtlas::Clear() {
    slots_.clear();
    texture_->width = texture_->height = initialSize_;
    FillEmpty(texture_->pixels, (size_t)initialSize_ * initialSize_);
    ++texture_->version;
    ResetPacker(initialSize_, initialSize_);
    ++generation_;
}

int UIGlyphAtlas::Add(int w, int h, const uint8_t* coverage, int pitch) {
    if (w <= 0 || h <= 0) return -1;
    stbrp_rect r{};
    r.id = (int)slots_.size();
    // The spare pixel lies to the right and below: a 10 x 12 glyph reserves 11 x 13.
    r.w = w + kPadding;
    r.h = h + kPadding;
    stbrp_pack_rects(&packer_->ctx, &r, 1);
    if (!r.was_packed) {
        if (!Grow(r.w, r.h)) return -1;
        // Grow packed the new rectangle too, as the last slot
        r.x = slots_.back().x;
        r.y = slots_.back().y;
        slots_.pop_back();
    }
    Slot s{r.x, r.y, w, h};
    const int tw = texture_->width;
    uint8_t* px = texture_->pixels.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = coverage + (ptrdiff_t)y * pitch;
        uint8_t* dst = px + ((size_t)(s.y + y) * tw + s.x) * 4;
        for (int x = 0; x < w; ++x) dst[x * 4 + 3] = src[x];
    }
    ++texture_->version;
    slots_.push_back(s);
    return (int)slots_.size() - 1;
}

bool UIGlyphAtlas::Grow(int pendingW, int pendingH) {
    int w = texture_->width, h = texture_->height;
    std::vector<stbrp_rect> rects(slots_.size() + 1);
    for (size_t i = 0; i < slots_.size(); ++i) {
        rects[i].id = (int)i;
        rects[i].w = slots_[i].width + kPadding;
        rects[i].h = slots_[i].height + kPadding;
    }
    rects.back().id = (int)slots_.size();
    rects.back().w = pendingW;
    rects.back().h = pendingH;
    // Sizes are tried upward, as in 512 x 512, 1024 x 512, 1024 x 1024, until the old slots and
    // the new one fit together.
    while (true) {
        // keep it square or twice as wide as high
        if (w <= h) w *= 2;
        else h *= 2;
        if (w > maxSize_ || h > maxSize_) return false;
        ResetPacker(w, h);
        for (auto& r : rects) r.was_packed = 0;
        if (stbrp_pack_rects(&packer_->ctx, rects.data(), (int)rects.size())) break;
    }
    std::vector<uint8_t> pixels;
    FillEmpty(pixels, (size_t)w * h);
    const int oldW = texture_->width;
    const uint8_t* old = texture_->pixels.data();
    std::vector<Slot> moved(rects.size());
    for (const auto& r : rects) {
        Slot s{r.x, r.y, r.id < (int)slots_.size() ? slots_[r.id].width : 0,
               r.id < (int)slots_.size() ? slots_[r.id].height : 0};
        // The pending rectangle has no pixels yet; it only gets a zero-sized entry that Add reads
        // and removes.
        if (r.id < (int)slots_.size()) {
            const Slot& o = slots_[r.id];
            for (int y = 0; y < o.height; ++y)
                std::memcpy(&pixels[((size_t)(s.y + y) * w + s.x) * 4], &old[((size_t)(o.y + y) * oldW + o.x) * 4],
                            (size_t)o.width * 4);
        }
        // Stored by id, so ids already handed out still name the same glyph after the move.
        moved[r.id] = s;
    }
    slots_ = std::move(moved);
    texture_->width = w;
    texture_->height = h;
    texture_->pixels = std::move(pixels);
    ++texture_->version;
    ++generation_;
    ++grows_;
    return true;
}

}  // namespace engine
