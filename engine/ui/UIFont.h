// Fonts for labels: a FreeType face found through fontconfig, with glyphs
// rasterised on demand at the pixel size they are drawn at and kept in one
// shared glyph atlas per font. The default font is Noto Sans CJK SC (face 2
// of its .ttc), else WenQuanYi Micro Hei, else any sans; with no font at all
// labels draw nothing (and one error line says why).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/UIGlyphAtlas.h"

namespace engine {

class Texture;

class UIFont {
public:
    struct Glyph {
        int advance = 0;            // pixels to the next pen position
        int left = 0, top = 0;      // bitmap offset: right of the pen, above the baseline
        int width = 0, height = 0;  // bitmap size in pixels
        int slot = -1;              // atlas slot, -1 when not rasterised or blank
        bool rasterized = false;
    };

    // The interface's font, looked up once per process.
    static std::shared_ptr<UIFont> Default();
    // A font file (cached by file and face); an unreadable file gives a font
    // that is not valid, after one error line.
    static std::shared_ptr<UIFont> Load(const std::string& file, int faceIndex = 0);
    // Asks fontconfig for the best match of a pattern ("sans-serif:lang=zh-cn").
    static bool Find(const std::string& pattern, std::string& file, int& faceIndex, std::string& family);

    ~UIFont();
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    bool valid() const;
    const std::string& file() const { return file_; }
    int faceIndex() const { return faceIndex_; }
    const std::string& familyName() const { return family_; }
    bool HasGlyph(char32_t c) const;

    // Metrics of a character at a pixel size; with `rasterize` also its place
    // in the atlas. Null only when the font is not valid. The pointer stays
    // good until ClearGlyphs.
    const Glyph* GetGlyph(char32_t c, int pixelSize, bool rasterize);
    int Advance(char32_t c, int pixelSize) {
        const Glyph* g = GetGlyph(c, pixelSize, false);
        return g ? g->advance : 0;
    }
    // Distance from the top of a line to the baseline, as a fraction of the pixel size.
    float ascentRatio() const { return ascentRatio_; }

    UIGlyphAtlas& atlas() { return atlas_; }
    const std::shared_ptr<Texture>& texture() const { return atlas_.texture(); }
    // Moves when glyphs move in the atlas or are dropped; labels rebuild then.
    uint32_t generation() const { return atlas_.generation() + clears_; }
    // Bumped by ClearGlyphs only: Glyph pointers from before are gone.
    uint32_t epoch() const { return clears_; }
    size_t glyphCount() const { return glyphs_.size(); }
    // Drops every glyph and empties the atlas.
    void ClearGlyphs();

private:
    UIFont();
    bool Open(const std::string& file, int faceIndex);
    bool SetPixelSize(int px);

    struct Face;
    std::unique_ptr<Face> face_;
    std::string file_, family_;
    int faceIndex_ = 0;
    float ascentRatio_ = 0.88f;
    int currentSize_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    UIGlyphAtlas atlas_;
    uint32_t clears_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine
