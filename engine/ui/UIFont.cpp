// Font discovery (fontconfig), FreeType glyph loading and the glyph cache.
#include "engine/ui/UIFont.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_TRUETYPE_TABLES_H

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Finds font files through fontconfig, opens them with FreeType and hands out glyphs from a
// per-font cache. Default tries a list of patterns through Find and Load, and Load keeps one font
// per file and face, including ones that failed to open. GetGlyph fills the cache in two stages:
// metrics alone for measuring, then pixels in the atlas when asked to rasterize. The faces share
// this one FreeType library, whose start is tried once; a null result makes Open fail.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Debug::LogError("FreeType could not start; labels will draw nothing");
            return (FT_Library) nullptr;
        }
        return l;
    }();
    return lib;
}

// Works byte by byte, enough for the ASCII names compared in Default; the cast keeps bytes above
// 127 in tolower's valid range.
std::string Lower(std::string s) {
    for (auto& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

constexpr char32_t kCheckGlyph = 0x91D1;  // 金: a common character every Chinese face has

}  // namespace

struct UIFont::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

UIFont::UIFont() : face_(std::make_unique<Face>()) {}
UIFont::~UIFont() = default;

bool UIFont::valid() const { return face_->face != nullptr; }

// Stores the file and index before anything can fail, so a broken font still tells which one it
// was. On failure the face stays null and valid() is false.
bool UIFont::Open(const std::string& file, int faceIndex) {
    file_ = file;
    faceIndex_ = faceIndex;
    FT_Library lib = Library();
    if (!lib) return false;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, file.c_str(), faceIndex, &f) != 0 || !f) return false;
    face_->face = f;
    family_ = f->family_name ? f->family_name : "";
    // The typographic ascent puts CJK ideographs inside the line box; the
    // hhea values leave room above them that looks like a missing margin.
    float asc = (float)f->ascender, desc = (float)f->descender;
    // Fonts without a usable OS/2 table keep the face's own values; FreeType marks a missing one
    // with version 0xFFFF.
    if (auto* os2 = (TT_OS2*)FT_Get_Sfnt_Table(f, FT_SFNT_OS2); os2 && os2->version != 0xFFFFu &&
                                                                  os2->sTypoAscender > 0) {
        asc = (float)os2->sTypoAscender;
        desc = (float)os2->sTypoDescender;
    }
    // The descender is negative below the baseline, so the difference is the full height: 880 and
    // -120 give 880 / 1000 = 0.88.
    if (asc - desc > 0) ascentRatio_ = asc / (asc - desc);
    if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) {
        // symbol fonts have no Unicode map; they still draw what they have
    }
    return true;
}

// Fontconfig returns its nearest font even when the requested family is not installed, so a true
// result does not prove a family match. The out parameters are written only on success.
bool UIFont::Find(const std::string& pattern, std::string& file, int& faceIndex, std::string& family) {
    static bool ok = FcInit();
    if (!ok) return false;
    FcPattern* pat = FcNameParse((const FcChar8*)pattern.c_str());
    if (!pat) return false;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* f = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    bool found = FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f;
    if (found) {
        // These strings belong to the match pattern, so they are copied before it is destroyed.
        file = (const char*)f;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        faceIndex = index;
        family = FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam ? (const char*)fam : "";
    }
    FcPatternDestroy(match);
    return found;
}

std::shared_ptr<UIFont> UIFont::Load(const std::string& file, int faceIndex) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<UIFont>> cache;
    auto key = std::make_pair(file, faceIndex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<UIFont> font(new UIFont());
    if (!font->Open(file, faceIndex))
        Debug::LogError("font " + file + " (face " + std::to_string(faceIndex) +
                        ") cannot be opened; labels using it draw nothing");
    // A failed font is cached too, so later calls return it without another attempt or error line.
    cache[key] = font;
    return font;
}

std::shared_ptr<UIFont> UIFont::Default() {
    static std::shared_ptr<UIFont> font = [] {
        struct Candidate {
            const char* pattern;
            const char* family;  // the match must be this family ("" any)
            bool needsChinese;
        };
        const Candidate candidates[] = {
            {"Noto Sans CJK SC:lang=zh-cn", "noto sans cjk sc", true},
            {"sans-serif:lang=zh-cn", "", true},
            {"WenQuanYi Micro Hei", "wenquanyi micro hei", true},
            {"sans-serif", "", false},
        };
        bool first = true;
        for (const auto& c : candidates) {
            std::string file, family;
            int index = 0;
            bool found = UIFont::Find(c.pattern, file, index, family);
            // Rejects a substitute: asked for WenQuanYi Micro Hei, fontconfig may answer with
            // another family.
            if (found && *c.family && Lower(family).find(c.family) == std::string::npos) found = false;
            if (found) {
                auto f = UIFont::Load(file, index);
                if (f->valid() && (!c.needsChinese || f->HasGlyph(kCheckGlyph))) {
                    std::string what = f->familyName() + " (" + file + ", face " + std::to_string(index) + ")";
                    if (first) Debug::Log("interface font: " + what);
                    else if (c.needsChinese) Debug::LogWarning("Noto Sans CJK SC not found; interface font falls back to " + what);
                    else Debug::LogWarning("no font with Chinese characters found; using " + what +
                                           " (Chinese text will show as boxes)");
                    return f;
                }
            }
            first = false;
        }
        Debug::LogError("no font found through fontconfig; labels will draw nothing (install fonts-noto-cjk)");
        // An invalid font rather than null, so callers can use the result without a null check.
        return std::shared_ptr<UIFont>(new UIFont());
    }();
    return font;
}

bool UIFont::HasGlyph(char32_t c) const { return valid() && FT_Get_Char_Index(face_->face, (FT_ULong)c) != 0; }

// The size is state of the face shared by all glyph loads, so it is remembered to skip repeated
// calls and left alone when FreeType refuses.
bool UIFont::SetPixelSize(int px) {
    if (px == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(face_->face, 0, (FT_UInt)px) != 0) return false;
    currentSize_ = px;
    return true;
}

const UIFont::Glyph* UIFont::GetGlyph(char32_t c, int px, bool rasterize) {
    if (!valid()) return nullptr;
    px = std::clamp(px, 1, 1024);
    // Size in the high half, character in the low: 16 pixels and 'A' (0x41) give 0x1000000041.
    const uint64_t key = ((uint64_t)px << 32) | (uint64_t)c;
    auto it = glyphs_.find(key);
    // An entry that was only measured does not satisfy a rasterize request; it is filled in
    // further below.
    if (it != glyphs_.end() && (it->second.rasterized || !rasterize)) return &it->second;
    // References into an unordered_map survive inserts, so returned pointers hold until the map is
    // cleared.
    Glyph& g = glyphs_[key];
    if (c < 0x20 || c == 0x200B || c == 0xFEFF) {  // controls and zero-width marks take no room
        g = Glyph{};
        g.rasterized = true;
        return &g;
    }
    FT_Face f = face_->face;
    if (!SetPixelSize(px)) return &g;
    FT_UInt index = FT_Get_Char_Index(f, (FT_ULong)c);  // 0: the font's missing-glyph box
    FT_Int32 flags = FT_LOAD_TARGET_LIGHT | (rasterize ? FT_LOAD_RENDER : 0);
    if (FT_Load_Glyph(f, index, flags) != 0) {
        // Marked as done, so a glyph that fails to load is not tried again.
        g.rasterized = true;
        return &g;
    }
    FT_GlyphSlot slot = f->glyph;
    // Advances are in 1/64 pixel and are rounded to nearest: 680 gives 712 >> 6 = 11.
    g.advance = (int)((slot->advance.x + 32) >> 6);
    if (!rasterize) return &g;
    g.rasterized = true;
    FT_Bitmap* bm = &slot->bitmap;
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    if (bm->pixel_mode != FT_PIXEL_MODE_GRAY && bm->width > 0) {
        if (FT_Bitmap_Convert(Library(), bm, &converted, 1) == 0) {
            // converted mono bitmaps hold 0/1; spread to full coverage
            if (converted.num_grays == 2)
                for (unsigned i = 0; i < converted.rows * (unsigned)std::abs(converted.pitch); ++i)
                    converted.buffer[i] = converted.buffer[i] ? 255 : 0;
            bm = &converted;
        }
    }
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = (int)bm->width;
    g.height = (int)bm->rows;
    // Blank glyphs such as a space keep slot -1 but still carry their advance.
    if (g.width > 0 && g.height > 0 && bm->buffer) {
        g.slot = atlas_.Add(g.width, g.height, bm->buffer, bm->pitch);
        if (g.slot < 0) {
            // the atlas is at its largest: start it over; labels rebuild and ask again
            if (!warnedFull_) {
                Debug::LogWarning("glyph atlas of " + family_ + " is full at " + std::to_string(atlas_.width()) + "x" +
                                  std::to_string(atlas_.height()) + "; clearing it");
                warnedFull_ = true;
            }
            // g lives in the map that ClearGlyphs empties, so its metrics are copied out first.
            Glyph keep = g;
            FT_Bitmap_Done(Library(), &converted);
            ClearGlyphs();
            Glyph& again = glyphs_[key];
            again = keep;
            FT_Load_Glyph(f, index, flags);
            again.slot = atlas_.Add(keep.width, keep.height, f->glyph->bitmap.buffer, f->glyph->bitmap.pitch);
            return &again;
        }
    }
    FT_Bitmap_Done(Library(), &converted);
    return &g;
}

// Moves epoch() by one and generation() by two, since the atlas counts its own Clear as well.
void UIFont::ClearGlyphs() {
    glyphs_.clear();
    atlas_.Clear();
    ++clears_;
}

}  // namespace engine
