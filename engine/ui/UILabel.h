// A widget that prints text (UTF-8, Chinese or English) in a font at a size
// in UI units. Glyphs are rasterised at the size they appear on screen, so
// text stays sharp at any resolution. Text wraps inside the widget's width;
// the overflow mode says what happens when it does not fit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIFont.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
public:
    enum class Overflow {
        ShrinkContent,  // smaller font until it fits the box
        ClampContent,   // lines that do not fit are dropped
        ResizeFreely,   // no wrapping; the widget takes the text's size
        ResizeHeight    // wraps at the width; the height follows the text
    };
    enum class Alignment { Automatic, Left, Center, Right };  // Automatic: from the pivot
    enum class VerticalAlignment { Automatic, Top, Middle, Bottom };
    enum class Effect { None, Shadow, Outline, Outline8 };

    UILabel();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    // Null means the default interface font.
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void SetFont(std::shared_ptr<UIFont> font);

    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(VerticalAlignment a);

    // Extra UI units between characters and between lines.
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    void SetSpacing(int x, int y);
    // 0: as many lines as fit; 1: a single line.
    int maxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int n);
    bool multiLine() const { return maxLineCount_ != 1; }
    void SetMultiLine(bool on) { SetMaxLineCount(on ? 0 : 1); }
    // "[rrggbb]text[-]" colour tags.
    bool supportEncoding() const { return supportEncoding_; }
    void SetSupportEncoding(bool on);

    Effect effectStyle() const { return effect_; }
    Color effectColor() const { return effectColor_; }
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffect(Effect style, Color color = Color::black(), Vector2 distance = Vector2(1.f, 1.f));

    // Size of the printed text in UI units (lays the text out first if needed).
    Vector2 printedSize();
    // Font size after shrinking, in UI units.
    float finalFontSize();
    // The printed lines, without colour tags.
    std::vector<std::string> printedLines();
    // False when the text was cut (clamped lines, or shrunk as far as allowed and still too big).
    bool fits();

    std::shared_ptr<Texture> mainTexture() const override;
    void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;

    // "text", "fontSize", "font" (file; "" the default), "fontFace", "overflow", "alignment",
    // "verticalAlignment", "spacingX", "spacingY", "maxLineCount", "multiLine",
    // "supportEncoding", "effect", "effectColor", "effectDistance"
    void ReadFields(const FieldReader& fields) override;

protected:
    void OnLayout(float pixelSizeAdjustment) override;
    bool GeometryOutdated() const override;
    bool snapsToPixels() const override { return true; }

private:
    UIFont* activeFont() const;
    float CurrentPixelSizeAdjustment() const;
    void MarkTextChanged();
    void ProcessText(float psa);
    bool NeedsProcessing(float psa) const;

    std::string text_;
    int fontSize_ = 20;
    std::shared_ptr<UIFont> font_;
    Overflow overflow_ = Overflow::ShrinkContent;
    Alignment alignment_ = Alignment::Automatic;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Automatic;
    int spacingX_ = 0;
    int spacingY_ = 0;
    int maxLineCount_ = 0;
    bool supportEncoding_ = true;
    Effect effect_ = Effect::None;
    Color effectColor_ = Color::black();
    Vector2 effectDistance_{1.f, 1.f};

    // Result of the last ProcessText.
    struct Placed {
        const UIFont::Glyph* glyph;
        char32_t c;
        int x, y;  // pen position on the baseline, pixels from the widget's origin
        Color color;
    };
    std::vector<Placed> placed_;
    std::u32string chars_;
    std::vector<text::Line> lines_;
    bool textDirty_ = true;
    bool fits_ = true;
    float builtPsa_ = 0.f;
    int builtWidth_ = -1, builtHeight_ = -1;
    UIPivot builtPivot_ = UIPivot::Center;
    uint32_t builtEpoch_ = 0;
    uint32_t filledGeneration_ = 0;
    int pixelSize_ = 0;
    int printedW_ = 0, printedH_ = 0;  // pixels
};

}  // namespace engine
