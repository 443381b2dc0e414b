// Labels with the real interface font: wrapping of English and Chinese,
// overflow modes, printed size, alignment, effects, and what happens with a
// font that cannot be opened or an atlas that grows under built labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// Builds labels under a fresh root and checks the text layout they report and the glyph quads they
// produce. The wrapping and sizing tests set text, size and overflow mode and then read
// printedLines, printedSize or finalFontSize with no Frame between, so those queries must bring
// the layout up to date themselves. Tests that look at vertices, draw calls or atlas pixels run a
// Frame first, because that is when geometry is built. Sizes are in UI units, vertices in screen
// pixels; both match at the default 1280 x 720.
class Labels : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Skipping in SetUp keeps the test body from running, so no test goes on with the null
        // root that is left behind.
        if (!HaveFont()) GTEST_SKIP() << "no interface font on this machine";
        root = MakeRoot();
    }
    UILabel* L(const std::string& text, int w, int h, int size = 20) {
        auto* l = Make<UILabel>("Label", root, w, h);
        l->SetFontSize(size);
        l->SetText(text);
        return l;
    }
    // Box around the ink of the label's glyph quads, in screen pixels.
    static Rect InkBox(const UILabel* l) {
        // Min and max start far outside any screen, so the first vertex replaces them. A label
        // with no vertices gives a hugely negative width, so callers must check the width before
        // using the box.
        const auto& v = l->screenVertices();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    UIRoot* root = nullptr;
};

TEST_F(Labels, EnglishWrapsAtSpacesInsideTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog near the clinic";
    UILabel* l = L(text, 200, 400);
    l->SetOverflow(UILabel::Overflow::ClampContent);
    auto lines = l->printedLines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    // Joining the lines with single spaces must give the text back, so a break may swallow the
    // space it falls on but no other character. The box is 400 high, enough for 20 lines, so
    // clamping drops nothing.
    for (const auto& line : lines) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);  // every break fell on a space
    EXPECT_LE(l->printedSize().x, 200.f);
}

TEST_F(Labels, ChineseWrapsBetweenCharactersAndKeepsPunctuationOffLineStarts) {
    const std::string text = "金币不足，请先完成今天的任务。然后再来领取奖励！医生：好的；护士、病人都来了。";
    // At size 20 a width of 110 holds five full-width characters, so the 39 characters need about
    // eight lines. The height of 600 leaves room for 30.
    UILabel* l = L(text, 110, 600);
    l->SetOverflow(UILabel::Overflow::ClampContent);
    auto lines = l->printedLines();
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        // These characters take several bytes each in UTF-8, so the line is decoded before its
        // first character is compared with the marks that may not start a line.
        char32_t first = text::DecodeUtf8(line).front();
        EXPECT_EQ(std::u32string(U"，。！？：；、）").find(first), std::u32string::npos) << line;
        joined += line;
    }
    EXPECT_EQ(joined, text);
    // no spaces needed: lines hold about width / size characters
    EXPECT_LE(text::DecodeUtf8(lines[1]).size(), 6u);

    // the mark takes the character before it to the next line instead of
    // hanging out of the box: 13 characters of 20 in a box 12 wide
    UILabel* full = L("累坏的医生在这里恢复体力。", 244, 100, 20);
    full->SetOverflow(UILabel::Overflow::ClampContent);
    EXPECT_EQ(full->printedLines(), (std::vector<std::string>{"累坏的医生在这里恢复体", "力。"}));
    EXPECT_LE(full->printedSize().x, 244.f);
}

TEST_F(Labels, ShrinkToFitReducesTheSizeUntilTheTextFits) {
    // The height alone rules out size 40 in a 30-unit box, and at any readable size the sentence
    // must also wrap. The result has to satisfy width and height together and stay at 6 or above.
    UILabel* l = L("This sentence is far too long for a small box", 100, 30, 40);
    l->SetOverflow(UILabel::Overflow::ShrinkContent);
    EXPECT_LT(l->finalFontSize(), 40.f);
    EXPECT_GE(l->finalFontSize(), 6.f);
    EXPECT_LE(l->printedSize().y, 30.f);
    EXPECT_LE(l->printedSize().x, 100.f);
    EXPECT_TRUE(l->fits());

    l->SetText("Hi");  // one line, but 40 units do not fit in a 30-unit box
    EXPECT_FLOAT_EQ(l->finalFontSize(), 30.f);
    // Growing the box must bring the size back up to the requested 40. The shrunken size is a
    // result of the current box and never replaces the requested one.
    l->SetHeight(50);  // fits as it is: full size
    EXPECT_FLOAT_EQ(l->finalFontSize(), 40.f);
}

TEST_F(Labels, ClampDropsLinesThatDoNotFit) {
    UILabel* l = L("one two three four five six seven eight nine ten", 80, 45, 20);
    l->SetOverflow(UILabel::Overflow::ClampContent);
    // A third line would need 60 units. Clamping keeps the font at 20 and drops whole lines, which
    // fits() reports as false.
    EXPECT_EQ(l->printedLines().size(), 2u);  // two 20-unit lines in 45 units
    EXPECT_FALSE(l->fits());
    EXPECT_FLOAT_EQ(l->finalFontSize(), 20.f);
}

TEST_F(Labels, ResizeModesTakeTheTextsSize) {
    UILabel* freeLabel = L("Reception", 10, 10, 24);
    freeLabel->SetOverflow(UILabel::Overflow::ResizeFreely);
    // The label starts at 10 x 10, far too small, so the sizes checked below can only come from
    // the text. Width is rounded up to a whole unit so the last glyph is not cut.
    Vector2 printed = freeLabel->printedSize();
    EXPECT_EQ(freeLabel->width(), (int)std::ceil(printed.x));
    EXPECT_EQ(freeLabel->height(), 24);
    EXPECT_EQ(freeLabel->printedLines().size(), 1u);

    UILabel* tall = L("one two three four five six", 80, 10, 20);
    tall->SetOverflow(UILabel::Overflow::ResizeHeight);
    // The line count depends on the font, so it is read back rather than fixed. The width stays 80
    // as the wrapping limit, and only the height follows, at 20 units a line.
    int lines = (int)tall->printedLines().size();
    EXPECT_GT(lines, 1);
    EXPECT_EQ(tall->width(), 80);
    EXPECT_EQ(tall->height(), lines * 20);
}

TEST_F(Labels, PrintedSizeIsInUIUnitsAtAnyResolution) {
    UILabel* l = L("Hospital 医院", 400, 40, 30);
    Vector2 at720 = l->printedSize();
    EXPECT_EQ(at720.y, 30.f);
    EXPECT_GT(at720.x, 100.f);
    Screen::SetSize(2560, 1440);  // glyphs rasterised twice as large, same size in units
    Vector2 at1440 = l->printedSize();
    // Glyph widths at the larger raster size need not be exactly double, so the width may differ
    // by 6 percent. Height comes from the font size and must match exactly.
    EXPECT_NEAR(at1440.x, at720.x, at720.x * 0.06f);
    EXPECT_EQ(at1440.y, 30.f);
    EXPECT_FLOAT_EQ(l->finalFontSize(), 30.f);
}

TEST_F(Labels, MultiLinePrintedHeightCountsSpacing) {
    UILabel* l = L("a\nb\nc", 200, 200, 20);
    l->SetSpacing(0, 4);
    // Spacing goes between lines, not after the last one: three lines of 20 and two gaps of 4 make
    // 68. With multi-line off, the line breaks in the text no longer start new lines.
    EXPECT_EQ(l->printedSize().y, 3 * 20 + 2 * 4);
    l->SetMultiLine(false);
    l->SetOverflow(UILabel::Overflow::ClampContent);
    EXPECT_EQ(l->printedLines().size(), 1u);
}

// One pair of alignments. Automatic takes its side from the pivot, so for the centred pivot used
// here it falls into the default branches below and is checked as centre.
struct AlignCase {
    const char* name;
    UILabel::Alignment h;
    UILabel::VerticalAlignment v;
};

class LabelAlignment : public Labels, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, InkSitsOnTheChosenSide) {
    const AlignCase& c = GetParam();
    UILabel* l = L("Ward", 300, 100, 20);
    l->SetAlignment(c.h);
    l->SetVerticalAlignment(c.v);
    Frame();
    const Rect box = l->screenRect();  // 490..790 x 310..410
    const Rect ink = InkBox(l);
    // Checked before the positions, since a label that drew nothing would make the ink box
    // meaningless.
    ASSERT_GT(ink.width, 20.f);
    const float slack = 4.f;  // side bearings and the space above capitals
    switch (c.h) {
        case UILabel::Alignment::Left: EXPECT_NEAR(ink.x, box.x, slack); break;
        case UILabel::Alignment::Right: EXPECT_NEAR(ink.xMax(), box.xMax(), slack); break;
        default: EXPECT_NEAR(ink.x + ink.width / 2, box.x + box.width / 2, slack); break;
    }
    switch (c.v) {
        case UILabel::VerticalAlignment::Top: EXPECT_NEAR(ink.yMax(), box.yMax(), 6.f); break;
        case UILabel::VerticalAlignment::Bottom: EXPECT_NEAR(ink.y, box.y, 6.f); break;
        default: EXPECT_NEAR(ink.y + ink.height / 2, box.y + box.height / 2, 6.f); break;
    }
    // whole pixels keep text sharp
    for (const auto& p : l->screenVertices()) {
        // Glyph quads on fractional pixels would be blurred by texture filtering, so each corner
        // must equal its own rounded value.
        EXPECT_FLOAT_EQ(p.position.x, std::round(p.position.x));
        EXPECT_FLOAT_EQ(p.position.y, std::round(p.position.y));
    }
}

INSTANTIATE_TEST_SUITE_P(
    UI, LabelAlignment,
    ::testing::Values(AlignCase{"LeftTop", UILabel::Alignment::Left, UILabel::VerticalAlignment::Top},
                      AlignCase{"CenterMiddle", UILabel::Alignment::Center, UILabel::VerticalAlignment::Middle},
                      AlignCase{"RightBottom", UILabel::Alignment::Right, UILabel::VerticalAlignment::Bottom},
                      AlignCase{"AutomaticIsCenterForCenterPivot", UILabel::Alignment::Automatic,
                                UILabel::VerticalAlignment::Automatic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Labels, GlyphsComeFromTheAtlasTintedByColour) {
    UILabel* l = L("金币", 200, 40, 24);
    l->SetColor(Color(1, 0.5f, 0, 1));
    Frame();
    ASSERT_EQ(UIDrawList::calls().size(), 1u);
    const UIDrawCall& call = UIDrawList::calls()[0];
    EXPECT_EQ(call.texture, UIFont::Default()->texture());
    // Two glyphs of four vertices each, in a single call because both come from the same atlas
    // texture.
    ASSERT_EQ(call.vertices.size(), 8u);
    EXPECT_EQ(call.vertices[0].color, Color(1, 0.5f, 0, 1));
    // the middle of each glyph's texture rectangle has ink
    const Texture& tex = *call.texture;
    for (size_t q = 0; q < call.vertices.size(); q += 4) {
        // Corners 0 and 2 of a quad lie diagonally opposite, so their average is the middle of the
        // glyph's rectangle. The test reads the alpha byte there, the fourth of each pixel.
        Vector2 uv = (call.vertices[q].uv + call.vertices[q + 2].uv) * 0.5f;
        int x = (int)(uv.x * tex.width), y = (int)((1.f - uv.y) * tex.height);  // v = 0 is the bottom row
        EXPECT_GT(tex.pixels[((size_t)y * tex.width + x) * 4 + 3], 0) << "glyph " << q / 4;
    }
}

TEST_F(Labels, EffectsAddCopiesBehindTheText) {
    struct Case {
        UILabel::Effect effect;
        size_t quadsPerGlyph;
    };
    for (Case c : {Case{UILabel::Effect::None, 1}, Case{UILabel::Effect::Shadow, 2}, Case{UILabel::Effect::Outline, 5},
                   Case{UILabel::Effect::Outline8, 9}}) {
        UILabel* l = L("AB", 200, 40);
        l->SetEffect(c.effect, Color(0, 0, 0, 1));
        Frame();
        // Two letters of four vertices: 8 with no effect, 16 with a shadow, 40 with the outline
        // and 72 with Outline8. The copies are black and the text white, so the last vertex tells
        // which was added last.
        EXPECT_EQ(l->screenVertices().size(), 2 * 4 * c.quadsPerGlyph) << (int)c.effect;
        // the text itself comes last, on top
        EXPECT_EQ(l->screenVertices().back().color, Color::white());
        Destroy(l->gameObject());
    }
}

TEST_F(Labels, AtlasGrowthRebuildsLabelsBuiltBefore) {
    auto font = UIFont::Default();
    font->ClearGlyphs();  // the font is shared by the whole process: start from an empty atlas
    UILabel* first = L("金", 100, 40, 20);
    Frame();
    const uint32_t gen = font->generation();
    const int w = font->atlas().width();
    // enough new large glyphs to grow the atlas at least once
    std::u32string many;
    for (char32_t c = 0x5000; c < 0x5000 + 400; ++c) many.push_back(c);
    UILabel* big = L(text::EncodeUtf8(many), 1280, 700, 60);
    big->SetOverflow(UILabel::Overflow::ClampContent);
    Frame();
    // If the atlas did not change, the checks below would prove nothing, so the test stops here.
    // Nothing touched the first label in between; the rebuild has to come from the font's new
    // generation.
    ASSERT_NE(font->generation(), gen);
    EXPECT_GT(font->atlas().width() * font->atlas().height(), w * w / 2);
    // the first label's texture coordinates still point at its glyph
    const auto& v = first->screenVertices();
    ASSERT_EQ(v.size(), 4u);
    const Texture& tex = *font->texture();
    Vector2 uv = (v[0].uv + v[2].uv) * 0.5f;
    // Coordinates kept from the old atlas would point at another place in the new one, most likely
    // without this glyph's ink.
    EXPECT_GT(tex.pixels[((size_t)((1.f - uv.y) * tex.height) * tex.width + (size_t)(uv.x * tex.width)) * 4 + 3], 0);
}

// Runs on the plain UITest fixture, so it also works on a machine without an interface font.
// Loading the path twice must return the same object, and drawing two frames gives a repeated log
// message the chance to show.
TEST_F(UITest, FontThatCannotBeOpenedDrawsNothingAndSaysSoOnce) {
    UIRoot* root = MakeRoot();
    auto font = UIFont::Load("/no/such/font-file.ttf");
    EXPECT_FALSE(font->valid());
    EXPECT_EQ(UIFont::Load("/no/such/font-file.ttf"), font);
    auto* l = Make<UILabel>("Broken", root, 100, 30);
    l->SetFont(font);
    l->SetText("金币不足！");
    Frame();
    Frame();
    EXPECT_FALSE(l->hasGeometry());
    EXPECT_EQ(l->printedSize(), Vector2(0.f));
    EXPECT_TRUE(UIDrawList::calls().empty());
    int lines = 0;
    for (const auto& line : logLines()) lines += line.find("/no/such/font-file.ttf") != std::string::npos;
    EXPECT_LE(lines, 1);  // once per process, even if another test opened it first
}

TEST_F(UITest, DefaultFontIsChineseCapable) {
    auto font = UIFont::Default();
    if (!font->valid()) GTEST_SKIP() << "no interface font on this machine";
    EXPECT_TRUE(font->HasGlyph(0x91D1));
    EXPECT_TRUE(font->HasGlyph(U'A'));
    const UIFont::Glyph* g = font->GetGlyph(0x91D1, 24, true);
    ASSERT_NE(g, nullptr);
    // A Chinese character is about as wide as the font size, so at 24 its advance must be well
    // over 18.
    EXPECT_GT(g->advance, 18);
    EXPECT_GE(g->slot, 0);
}

}  // namespace
