// Glyph atlas packing: growth keeps every glyph's pixels, bumps the texture
// version and the generation; a full atlas refuses, Clear starts over.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/UIGlyphAtlas.h"

namespace {

using engine::UIGlyphAtlas;

// Fills atlases with made-up bitmaps and reads the texture back to see that nothing was lost or
// overwritten. Each glyph in the growth test has its own coverage value, which ends up in the
// alpha byte of a four-byte pixel. Add returns an id, and the id is turned into a rectangle only
// after all glyphs are in, because growing may move them.
uint8_t AlphaAt(const UIGlyphAtlas& a, int x, int y) {
    return a.texture()->pixels[((size_t)y * a.width() + x) * 4 + 3];
}

// The comparisons are strict, so slots that merely touch, such as x 0 to 12 and 12 to 24, do not
// overlap.
bool Overlap(const UIGlyphAtlas::Slot& a, const UIGlyphAtlas::Slot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, GrowsAndKeepsEveryGlyph) {
    // Starts at 32x32 and may grow to 256. Sixty glyphs of 12x9 cover 6480 pixels against the 1024
    // it starts with, so it has to grow.
    UIGlyphAtlas atlas(32, 256);
    const uint32_t version0 = atlas.texture()->version;
    const uint32_t gen0 = atlas.generation();
    std::vector<int> ids;
    std::vector<uint8_t> bitmap(12 * 9);
    for (int i = 0; i < 60; ++i) {
        // Starts at 1, so that blank pixels can never pass for a glyph, and ends at 60, which fits
        // a byte.
        std::fill(bitmap.begin(), bitmap.end(), (uint8_t)(i + 1));
        int id = atlas.Add(12, 9, bitmap.data(), 12);
        ASSERT_GE(id, 0) << "glyph " << i;
        ids.push_back(id);
    }
    EXPECT_GT(atlas.growCount(), 0);
    EXPECT_GT(atlas.width() * atlas.height(), 32 * 32);
    EXPECT_GT(atlas.texture()->version, version0);
    EXPECT_GT(atlas.generation(), gen0);
    EXPECT_EQ((size_t)atlas.texture()->width * atlas.texture()->height * 4, atlas.texture()->pixels.size());
    for (int i = 0; i < 60; ++i) {
        const auto& s = atlas.slot(ids[i]);
        EXPECT_EQ(s.width, 12);
        EXPECT_EQ(s.height, 9);
        EXPECT_LE(s.x + s.width, atlas.width());
        EXPECT_LE(s.y + s.height, atlas.height());
        // corners and middle still hold this glyph's coverage after the moves
        EXPECT_EQ(AlphaAt(atlas, s.x, s.y), i + 1);
        // The last pixel of a 12x9 glyph, so a copy that is one row or column short is noticed.
        EXPECT_EQ(AlphaAt(atlas, s.x + 11, s.y + 8), i + 1);
        EXPECT_EQ(AlphaAt(atlas, s.x + 6, s.y + 4), i + 1);
        for (int j = 0; j < i; ++j) EXPECT_FALSE(Overlap(s, atlas.slot(ids[j]))) << i << " overlaps " << j;
    }
    // glyph pixels are white so the vertex colour tints them
    const auto& s = atlas.slot(ids[5]);
    const uint8_t* px = &atlas.texture()->pixels[((size_t)s.y * atlas.width() + s.x) * 4];
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[2], 255);
}

TEST(GlyphAtlas, FullAtLargestSizeRefusesThenClearStartsOver) {
    UIGlyphAtlas atlas(16, 32);
    std::vector<uint8_t> bitmap(15 * 15, 200);
    // Also bounds the loop: an atlas that never refused would fail at 100 instead of running
    // forever.
    int added = 0;
    while (atlas.Add(15, 15, bitmap.data(), 15) >= 0) ASSERT_LT(++added, 100);
    EXPECT_EQ(added, 4);  // four 16x16 cells (glyph + padding) in 32x32
    EXPECT_EQ(atlas.width(), 32);
    EXPECT_EQ(atlas.height(), 32);
    const uint32_t gen = atlas.generation();
    atlas.Clear();
    EXPECT_EQ(atlas.count(), 0u);
    EXPECT_EQ(atlas.width(), 16);
    // Clearing raises the generation just as growth does, so anyone who kept slot positions can
    // tell they are stale.
    EXPECT_GT(atlas.generation(), gen);
    EXPECT_GE(atlas.Add(15, 15, bitmap.data(), 15), 0);
}

TEST(GlyphAtlas, EmptyBitmapsTakeNoSlot) {
    UIGlyphAtlas atlas(16, 64);
    // A glyph without width has no pixels, so the null bitmap is acceptable; the answer is the
    // same -1 as for a full atlas.
    EXPECT_EQ(atlas.Add(0, 10, nullptr, 0), -1);
    EXPECT_EQ(atlas.count(), 0u);
}

}  // namespace
