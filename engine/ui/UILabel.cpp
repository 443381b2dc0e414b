// Label text layout (wrapping, overflow, alignment) and its glyph quads.
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIRoot.h"

namespace engine {
namespace {
// Shrinking stops at this many pixels; below it text is unreadable anyway.
constexpr int kMinShrinkPixels = 6;
}  // namespace

// The 200 by 30 box is only the starting size. builtWidth_ and builtHeight_ begin at -1 and
// textDirty_ at true, so the first layout pass always runs ProcessText.
UILabel::UILabel() {
    width_ = 200;
    height_ = 30;
}

// Setters that affect wrapping or placement end here, after an equality check that spares a new
// layout when the same value is set again. textDirty_ is what makes NeedsProcessing ask for the
// text to be laid out anew.
void UILabel::MarkTextChanged() {
    textDirty_ = true;
    MarkAsChanged();
}

void UILabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkTextChanged();
}

// The clamp comes before the comparison, so passing 0 or -5 to a label already at size 1 counts as
// no change.
void UILabel::SetFontSize(int size) {
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    MarkTextChanged();
}

void UILabel::SetFont(std::shared_ptr<UIFont> font) {
    if (font == font_) return;
    font_ = std::move(font);
    MarkTextChanged();
}

void UILabel::SetOverflow(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    MarkTextChanged();
}

void UILabel::SetAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    MarkTextChanged();
}

void UILabel::SetVerticalAlignment(VerticalAlignment a) {
    if (a == verticalAlignment_) return;
    verticalAlignment_ = a;
    MarkTextChanged();
}

void UILabel::SetSpacing(int x, int y) {
    if (x == spacingX_ && y == spacingY_) return;
    spacingX_ = x;
    spacingY_ = y;
    MarkTextChanged();
}

void UILabel::SetMaxLineCount(int n) {
    n = std::max(0, n);
    if (n == maxLineCount_) return;
    maxLineCount_ = n;
    MarkTextChanged();
}

void UILabel::SetSupportEncoding(bool on) {
    if (on == supportEncoding_) return;
    supportEncoding_ = on;
    MarkTextChanged();
}

// An effect only adds shifted copies of the glyph quads in OnFill. Wrapping and positions stay
// valid, so textDirty_ is left alone.
void UILabel::SetEffect(Effect style, Color color, Vector2 distance) {
    effect_ = style;
    effectColor_ = color;
    effectDistance_ = distance;
    MarkAsChanged();
}

// The pointer is borrowed from font_ or from the shared default font. Callers test it for null and
// for valid() before using it.
UIFont* UILabel::activeFont() const { return font_ ? font_.get() : UIFont::Default().get(); }

std::shared_ptr<Texture> UILabel::mainTexture() const {
    UIFont* f = activeFont();
    return f && f->valid() ? f->texture() : nullptr;
}

// Gives UI units per screen pixel. The root above this object decides, then the first root there
// is, and without a root the ratio of heights: a design height of 720 on a screen 1440 pixels high
// would give 0.5.
float UILabel::CurrentPixelSizeAdjustment() const {
    if (UIRoot* r = UIRoot::Find(gameObject())) return r->pixelSizeAdjustment();
    if (UIRoot* r = UIRoot::first()) return r->pixelSizeAdjustment();
    return (float)UIRoot::kDesignHeight / (float)Screen::height();
}

// Compares the current inputs with those recorded by the last ProcessText. The font's epoch is
// among them because placed_ holds pointers to the font's glyphs, which must be fetched again
// after the atlas is cleared.
bool UILabel::NeedsProcessing(float psa) const {
    const UIFont* f = activeFont();
    return textDirty_ || psa != builtPsa_ || width_ != builtWidth_ || height_ != builtHeight_ ||
           pivot_ != builtPivot_ || (f && f->epoch() != builtEpoch_);
}

void UILabel::OnLayout(float psa) {
    if (NeedsProcessing(psa)) ProcessText(psa);
}

// Concerns the quads alone: a moved epoch calls for ProcessText, a moved generation only for
// another OnFill. Labels with nothing placed have no quads to go stale.
bool UILabel::GeometryOutdated() const {
    const UIFont* f = activeFont();
    return f && f->valid() && !placed_.empty() && f->generation() != filledGeneration_;
}

// Lays the text out in whole screen pixels: strip the tags, choose a pixel size and line breaks
// for the overflow mode, resize the widget if the mode asks for it, then place each glyph. psa is
// UI units per pixel, so lengths are divided by it going in and multiplied by it coming out.
void UILabel::ProcessText(float psa) {
    textDirty_ = false;
    builtPsa_ = psa;
    changed_ = true;
    placed_.clear();
    lines_.clear();
    fits_ = true;
    UIFont* font = activeFont();
    builtEpoch_ = font ? font->epoch() : 0;
    // Without a usable font, or with a scale that cannot be divided by, the result is empty. The
    // inputs are still recorded as built; otherwise NeedsProcessing would report true on every
    // pass.
    if (!font || !font->valid() || psa <= 0.f) {
        chars_.clear();
        printedW_ = printedH_ = 0;
        pixelSize_ = 0;
        builtWidth_ = width_;
        builtHeight_ = height_;
        builtPivot_ = pivot_;
        return;
    }
    // The characters move into chars_ while the colours stay in styled, with the same index for
    // both. Untagged text is white here because OnFill multiplies by the label's own colour.
    text::StyledText styled = text::ParseTags(text::DecodeUtf8(text_), Color::white(), supportEncoding_);
    chars_ = std::move(styled.chars);

    // Size 20 at psa 0.5 becomes 40 pixels, and at psa 1.5 it becomes 13. Spacing is converted
    // once and does not shrink with the font later.
    const int px0 = std::max(1, (int)std::lround(fontSize_ / psa));
    const int spX = (int)std::lround(spacingX_ / psa);
    const int spY = (int)std::lround(spacingY_ / psa);
    const bool wraps = overflow_ != Overflow::ResizeFreely;
    // The small slack keeps a quotient such as 99.99999 from being floored to 99, which would wrap
    // a line that fits exactly. ResizeFreely passes 0 because it has no width to wrap at.
    const int maxW = wraps ? std::max(1, (int)std::floor(width_ / psa + 1e-3f)) : 0;
    const int maxH = (int)std::floor(height_ / psa + 1e-3f);

    // Advances are measured at the pixel size being tried, so each candidate size needs a wrap of
    // its own.
    auto wrapAt = [&](int px, int maxLines) {
        return text::Wrap(chars_, [&](char32_t c) { return font->Advance(c, px); }, maxW, spX, maxLines);
    };
    // There is one gap fewer than there are lines: 3 lines of 20 pixels with spacing 4 take 68.
    auto heightOf = [&](const text::WrapResult& r, int px) {
        int n = (int)r.lines.size();
        return n ? n * px + (n - 1) * spY : 0;
    };
    // Solves n * px + (n - 1) * spY <= maxH for n. With a height of 60, size 20 and spacing 4 that
    // is 64 / 24 = 2 lines. One line is allowed even in a box too low for it, and the inner max
    // prevents division by zero when negative spacing cancels the size.
    auto linesThatFit = [&](int px) {
        int n = std::max(1, (maxH + spY) / std::max(1, px + spY));
        return maxLineCount_ > 0 ? std::min(maxLineCount_, n) : n;
    };

    int px = px0;
    text::WrapResult r;
    switch (overflow_) {
        case Overflow::ResizeFreely:
        case Overflow::ResizeHeight:
            // The box height plays no part here because it follows the text; only maxLineCount_
            // can cut lines.
            r = wrapAt(px, maxLineCount_);
            fits_ = !r.truncated;
            break;
        case Overflow::ClampContent:
            r = wrapAt(px, linesThatFit(px));
            fits_ = !r.truncated;
            break;
        case Overflow::ShrinkContent: {
            // A wrap that reports forcedBreak is refused even if its height fits, so shrinking
            // goes on to look for a size without one.
            auto ok = [&](const text::WrapResult& w, int p) {
                return !w.truncated && !w.forcedBreak && heightOf(w, p) <= maxH;
            };
            // The full size is tried first, and the search below runs only when it fails.
            r = wrapAt(px0, maxLineCount_);
            if (!ok(r, px0)) {
                // the largest size that fits (fitting gets easier as the size drops)
                int lo = std::min(px0, kMinShrinkPixels), hi = px0 - 1, best = -1;
                text::WrapResult bestR;
                // Binary search that remembers the last size that fitted. From 20 with 14 as the
                // largest fit, it tries 12 (fits), 16 (too big), 14 (fits) and 15 (too big), then
                // stops with best at 14. A starting size of 6 or less leaves the range empty.
                while (lo <= hi) {
                    int mid = (lo + hi) / 2;
                    text::WrapResult t = wrapAt(mid, maxLineCount_);
                    if (ok(t, mid)) {
                        best = mid;
                        bestR = std::move(t);
                        lo = mid + 1;
                    } else {
                        hi = mid - 1;
                    }
                }
                if (best > 0) {
                    px = best;
                    r = std::move(bestR);
                } else {
                    // No size fitted, so the smallest one is used and the lines beyond the box are
                    // dropped. The min keeps a label of size 4 at 4 instead of enlarging it to 6.
                    px = std::min(px0, kMinShrinkPixels);
                    r = wrapAt(px, linesThatFit(px));
                    fits_ = false;
                }
            }
            break;
        }
    }
    pixelSize_ = px;
    lines_ = r.lines;
    printedW_ = r.maxLineWidth;
    printedH_ = heightOf(r, px);
    // Rounded up so the text is not wider than its box, with slack so that 100.0004 gives 100 and
    // not 101. The new size must be set before builtWidth_ and builtHeight_ are recorded, or the
    // label would take its own resizing for an outside change, and before drawingDimensions is
    // read below.
    if (overflow_ == Overflow::ResizeFreely) width_ = (int)std::ceil(printedW_ * psa - 1e-3f);
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight)
        height_ = (int)std::ceil(printedH_ * psa - 1e-3f);
    builtWidth_ = width_;
    builtHeight_ = height_;
    builtPivot_ = pivot_;

    // placement on whole pixels from the widget's rectangle
    const Vector4 d = drawingDimensions();
    // The left and top edges are rounded once, and every glyph is offset from them by whole
    // pixels, so glyphs keep even distances wherever the widget lies.
    const int rx0 = (int)std::lround(d.x / psa), ry1 = (int)std::lround(d.w / psa);
    const int rw = (int)std::lround(width_ / psa), rh = (int)std::lround(height_ / psa);
    const Vector2 pv = pivotOffset();
    Alignment ha = alignment_;
    if (ha == Alignment::Automatic) ha = pv.x < 0.25f ? Alignment::Left : (pv.x > 0.75f ? Alignment::Right : Alignment::Center);
    VerticalAlignment va = verticalAlignment_;
    if (va == VerticalAlignment::Automatic)
        va = pv.y > 0.75f ? VerticalAlignment::Top : (pv.y < 0.25f ? VerticalAlignment::Bottom : VerticalAlignment::Middle);
    // Top edge of the text block, with y pointing up. For a 30 pixel box and 20 pixels of text,
    // Middle starts 5 below the box's top and Bottom 10 below. Text taller than the box makes the
    // difference negative, so with Middle it sticks out at both ends.
    int blockTop = ry1;
    if (va == VerticalAlignment::Middle) blockTop = ry1 - (rh - printedH_) / 2;
    else if (va == VerticalAlignment::Bottom) blockTop = ry1 - rh + printedH_;
    const int ascent = (int)std::lround(font->ascentRatio() * px);

    // Starts by clearing placed_ because it may run twice.
    auto place = [&] {
        placed_.clear();
        for (size_t k = 0; k < lines_.size(); ++k) {
            const text::Line& line = lines_[k];
            int pen = rx0;
            if (ha == Alignment::Center) pen = rx0 + (rw - line.width) / 2;
            else if (ha == Alignment::Right) pen = rx0 + rw - line.width;
            // With the block's top at 100, size 20, spacing 4 and an ascent of 16, the first
            // baseline is at 84 and the second at 60.
            const int baseline = blockTop - (int)k * (px + spY) - ascent;
            for (size_t j = line.begin; j < line.end; ++j) {
                const UIFont::Glyph* g = font->GetGlyph(chars_[j], px, true);
                placed_.push_back({g, chars_[j], pen, baseline, styled.colors[j]});
                pen += g->advance + spX;
            }
        }
    };
    place();
    if (font->epoch() != builtEpoch_) {
        // the atlas filled up and was cleared while placing: ask for the glyphs again
        builtEpoch_ = font->epoch();
        // If the atlas is cleared again during this pass, builtEpoch_ no longer matches the font
        // and NeedsProcessing reports true at the next check.
        place();
    }
}

// Turns placed_ into four vertices per glyph, appended to the caller's arrays and scaled from
// pixels back to UI units.
void UILabel::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    UIFont* font = activeFont();
    // Taken before ProcessText can run, so if the generation moves while glyphs are fetched,
    // GeometryOutdated still notices.
    filledGeneration_ = font ? font->generation() : 0;
    if (!font || !font->valid()) return;
    // Reuses the scale of the last layout so that both agree; builtPsa_ is 0 until the first one,
    // and only then is the scale looked up.
    if (NeedsProcessing(builtPsa_ > 0.f ? builtPsa_ : CurrentPixelSizeAdjustment()))
        ProcessText(builtPsa_ > 0.f ? builtPsa_ : CurrentPixelSizeAdjustment());
    if (placed_.empty()) return;
    const float psa = builtPsa_;
    const UIGlyphAtlas& atlas = font->atlas();
    const float iw = 1.f / (float)atlas.width(), ih = 1.f / (float)atlas.height();
    const float fa = finalAlpha();
    // Passes over the text, used to reserve room: 10 glyphs with Outline need 10 * 4 * 5 = 200
    // vertices. Skipped glyphs make this an upper bound.
    int copies = 1 + (effect_ == Effect::Shadow ? 1 : effect_ == Effect::Outline ? 4 : effect_ == Effect::Outline8 ? 8 : 0);
    verts.reserve(verts.size() + placed_.size() * 4 * copies);
    uvs.reserve(uvs.size() + placed_.size() * 4 * copies);
    cols.reserve(cols.size() + placed_.size() * 4 * copies);

    auto emit = [&](int dx, int dy, bool effect) {
        for (const Placed& p : placed_) {
            const UIFont::Glyph* g = p.glyph;
            // A glyph without an atlas slot has nothing to draw; its advance was already counted
            // when the line was placed.
            if (g->slot < 0) continue;
            const UIGlyphAtlas::Slot& s = atlas.slot(g->slot);
            // left and top lead from the pen position on the baseline to the picture's upper left
            // corner, and the height is then taken downwards.
            float x0 = (float)(p.x + g->left + dx) * psa;
            float y1 = (float)(p.y + g->top + dy) * psa;
            float x1 = x0 + (float)g->width * psa;
            float y0 = y1 - (float)g->height * psa;
            // atlas rows are stored from the top; v = 0 is the picture's bottom row
            float u0 = s.x * iw, u1 = (s.x + s.width) * iw;
            // In an atlas 512 rows high, a slot at row 0 that is 32 high spans v from 1 down to
            // 0.9375.
            float vTop = 1.f - s.y * ih, vBottom = 1.f - (s.y + s.height) * ih;
            // Corners run left bottom, left top, right top, right bottom; the texture coordinates
            // below must keep the same order.
            verts.emplace_back(x0, y0, 0.f);
            verts.emplace_back(x0, y1, 0.f);
            verts.emplace_back(x1, y1, 0.f);
            verts.emplace_back(x1, y0, 0.f);
            uvs.emplace_back(u0, vBottom);
            uvs.emplace_back(u0, vTop);
            uvs.emplace_back(u1, vTop);
            uvs.emplace_back(u1, vBottom);
            // Effect copies ignore the red, green and blue of colour tags but take the character's
            // alpha, so an outline fades together with its letter.
            Color c = effect ? Color(effectColor_.r, effectColor_.g, effectColor_.b, effectColor_.a * p.color.a * fa)
                             : Color(color_.r * p.color.r, color_.g * p.color.g, color_.b * p.color.b, p.color.a * fa);
            cols.insert(cols.end(), 4, c);
        }
    };
    if (effect_ != Effect::None) {
        // The distance is in UI units and becomes at least one pixel; at psa 4 a distance of 1
        // would otherwise round to 0 and hide the effect behind the text.
        const int dx = std::max(1, (int)std::lround(effectDistance_.x / psa));
        const int dy = std::max(1, (int)std::lround(effectDistance_.y / psa));
        if (effect_ == Effect::Shadow) {
            emit(dx, -dy, true);
        } else {
            emit(dx, dy, true);
            emit(-dx, dy, true);
            emit(dx, -dy, true);
            emit(-dx, -dy, true);
            if (effect_ == Effect::Outline8) {
                emit(0, dy, true);
                emit(0, -dy, true);
                emit(dx, 0, true);
                emit(-dx, 0, true);
            }
        }
    }
    // Comes after the effect copies so that the text's quads follow them in the arrays.
    emit(0, 0, false);
}

// Brings the layout up to date before answering, which can also change the widget's size in the
// resizing modes. The getters below call it for that effect alone.
Vector2 UILabel::printedSize() {
    float psa = CurrentPixelSizeAdjustment();
    if (NeedsProcessing(psa)) ProcessText(psa);
    return {printedW_ * builtPsa_, printedH_ * builtPsa_};
}

// Can differ from fontSize_ without any shrinking, because the size is rounded to whole pixels: 20
// at psa 1.5 is 13 pixels, which is 19.5 units.
float UILabel::finalFontSize() {
    printedSize();
    return pixelSize_ * builtPsa_;
}

bool UILabel::fits() {
    printedSize();
    return fits_;
}

std::vector<std::string> UILabel::printedLines() {
    printedSize();
    std::vector<std::string> out;
    // Line ranges index chars_, with end exclusive, and the tags were already removed from it.
    for (const auto& l : lines_) out.push_back(text::EncodeUtf8(std::u32string_view(chars_).substr(l.begin, l.end - l.begin)));
    return out;
}

// Locals start from the current values, so a field that is absent keeps its setting. Values go
// through the setters, which clamp them and mark the text only on a real change.
void UILabel::ReadFields(const FieldReader& f) {
    UIWidget::ReadFields(f);
    const std::string owner = ui_detail::Describe(this, "UILabel");
    std::string s;
    if (f.Read("text", s)) SetText(s);
    else ui_detail::WarnIfUnread(f, "text", false, owner, "a string");
    int n = fontSize_;
    ui_detail::WarnIfUnread(f, "fontSize", f.Read("fontSize", n), owner, "a number");
    SetFontSize(n);
    std::string fontName;
    if (f.Read("font", fontName) && !fontName.empty()) {
        int face = 0;
        f.Read("fontFace", face);
        // A name with a slash or a dot is taken as a file path; others are looked up as a family,
        // and Find supplies the file and face.
        bool isFile = fontName.find('/') != std::string::npos || fontName.find('.') != std::string::npos;
        std::string file = fontName, family;
        auto lower = [](std::string x) {
            for (auto& ch : x) ch = (char)std::tolower((unsigned char)ch);
            return x;
        };
        // fontconfig always offers something; only the family asked for will do
        const std::string wanted = lower(fontName.substr(0, fontName.find(':')));
        // Only the part before a colon is compared, in lower case: "Demo:bold" is accepted when
        // the family found contains "demo".
        if (!isFile && (!UIFont::Find(fontName, file, face, family) || lower(family).find(wanted) == std::string::npos)) {
            ui_detail::LogOnce(owner + ": font '" + fontName + "' not found; using the default font");
        } else {
            auto font = UIFont::Load(file, face);
            if (font->valid()) SetFont(font);
            else ui_detail::LogOnce(owner + ": font '" + fontName + "' cannot be opened; using the default font");
        }
    }
    Overflow o = overflow_;
    ui_detail::ReadEnum(f, "overflow", o, {"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"}, owner);
    SetOverflow(o);
    Alignment a = alignment_;
    ui_detail::ReadEnum(f, "alignment", a, {"Automatic", "Left", "Center", "Right"}, owner);
    SetAlignment(a);
    VerticalAlignment va = verticalAlignment_;
    ui_detail::ReadEnum(f, "verticalAlignment", va, {"Automatic", "Top", "Middle", "Bottom"}, owner);
    SetVerticalAlignment(va);
    int sx = spacingX_, sy = spacingY_;
    f.Read("spacingX", sx);
    f.Read("spacingY", sy);
    SetSpacing(sx, sy);
    int lines = maxLineCount_;
    f.Read("maxLineCount", lines);
    SetMaxLineCount(lines);
    bool multi = multiLine();
    // Applied after maxLineCount, so when both are given this one decides: true sets the count to
    // 0, false to 1.
    if (f.Read("multiLine", multi)) SetMultiLine(multi);
    bool enc = supportEncoding_;
    f.Read("supportEncoding", enc);
    SetSupportEncoding(enc);
    Effect e = effect_;
    ui_detail::ReadEnum(f, "effect", e, {"None", "Shadow", "Outline", "Outline8"}, owner);
    Color ec = effectColor_;
    f.Read("effectColor", ec);
    Vector2 ed = effectDistance_;
    f.Read("effectDistance", ed);
    SetEffect(e, ec, ed);
}

}  // namespace engine
