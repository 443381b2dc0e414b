// Line breaking, UTF-8 and colour tags, with made-up advances so the expected
// breaks are exact.
#include <gtest/gtest.h>

#include "engine/ui/UIText.h"

namespace {

using namespace engine::text;

// Wraps at a fixed advance of 10 and returns the lines as UTF-8. A maxWidth of 0 turns wrapping
// off and a maxLines of 0 sets no limit. Pass out to see the flags and widths as well.
std::vector<std::string> Lines(const std::string& utf8, int maxWidth, int maxLines = 0, int spacing = 0,
                               WrapResult* out = nullptr) {
    std::u32string chars = DecodeUtf8(utf8);
    WrapResult r = Wrap(chars, [](char32_t) { return 10; }, maxWidth, spacing, maxLines);
    std::vector<std::string> lines;
    // Line bounds count code points with end exclusive, so the cut is made on the decoded text
    // before encoding. Cutting the UTF-8 bytes with these indices would split Chinese characters.
    for (auto& l : r.lines) lines.push_back(EncodeUtf8(std::u32string_view(chars).substr(l.begin, l.end - l.begin)));
    if (out) *out = r;
    return lines;
}

// The forced flag is expected only where a word had to be cut inside itself, not at ordinary
// breaks or where a mark hangs over the edge.
struct WrapCase {
    const char* name;
    const char* text;
    int maxWidth;
    std::vector<std::string> expected;
    bool forced = false;
};

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

// For "金币不，足" at 30, three characters fit, but the next line would then start with the comma. So 不
// moves down with it, giving "金币" and "不，足". Empty text gives no lines at all, while a trailing
// newline gives an empty last one.
TEST_P(WrapTable, BreaksWhereExpected) {
    const WrapCase& c = GetParam();
    WrapResult r;
    EXPECT_EQ(Lines(c.text, c.maxWidth, 0, 0, &r), c.expected);
    EXPECT_EQ(r.forcedBreak, c.forced);
}

// Every character is 10 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Text, WrapTable,
    ::testing::Values(
        WrapCase{"EnglishAtSpaces", "ab cd ef", 50, {"ab cd", "ef"}},
        WrapCase{"EnglishSpacesDroppedAtBreak", "ab   cd", 30, {"ab", "cd"}},
        WrapCase{"EnglishWordCarriedWhole", "abc defg", 60, {"abc", "defg"}},
        WrapCase{"LongWordIsCut", "abcdefgh", 30, {"abc", "def", "gh"}, true},
        WrapCase{"ChineseAnywhere", "金币不足请先完成", 30, {"金币不", "足请先", "完成"}},
        WrapCase{"CommaTakesTheCharacterBeforeAlong", "金币不，足", 30, {"金币", "不，足"}},
        WrapCase{"SeveralClosingMarksMoveTogether", "金币不足！」好", 40, {"金币不", "足！」好"}},
        WrapCase{"OpeningBracketMovesDown", "金币（不足）", 30, {"金币", "（不", "足）"}},
        WrapCase{"MarkHangsWhenNothingCanMove", "金，", 10, {"金，"}},
        WrapCase{"MixedLatinAndChinese", "OK金币", 30, {"OK金", "币"}},
        WrapCase{"NewlinesAlwaysBreak", "ab\ncd", 100, {"ab", "cd"}},
        WrapCase{"TrailingNewlineGivesEmptyLine", "ab\n", 100, {"ab", ""}},
        WrapCase{"NoWidthNoWrap", "ab cd ef gh", 0, {"ab cd ef gh"}},
        WrapCase{"EmptyText", "", 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text has no spaces or newlines, so nothing may be dropped at a break and the joined lines
// must equal the input at every width.
TEST(Text, NoLineOfLongChineseTextStartsWithClosingPunctuation) {
    const std::string text = "金币不足，请先完成今天的任务。然后再来领取奖励！好吗？医生：好的；护士、病人）都来了。";
    const std::u32string closing = U"，。！？：；、）";
    for (int width = 20; width <= 120; width += 10) {
        std::string joined;
        for (const auto& line : Lines(text, width)) {
            // Guards the [0] on the next line, which needs at least one character.
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(closing.find(DecodeUtf8(line)[0]), std::u32string::npos) << "width " << width << ": " << line;
            joined += line;
        }
        EXPECT_EQ(joined, text) << "width " << width;
    }
}

// At width 20 each word fills a line. Three words against a limit of two set the flag; two words
// fill the limit exactly and must leave it clear.
TEST(Text, MaxLinesTruncates) {
    WrapResult r;
    EXPECT_EQ(Lines("ab cd ef", 20, 2, 0, &r), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(Lines("ab cd", 20, 2, 0, &r).size(), 2u);
    EXPECT_FALSE(r.truncated);
}

TEST(Text, SpacingCountsBetweenCharactersOnly) {
    WrapResult r;
    // 10 + 2 + 10 + 2 + 10 = 34 fits; the fourth character does not
    EXPECT_EQ(Lines("abcd", 34, 0, 2, &r), (std::vector<std::string>{"abc", "d"}));
    // The measured width carries no spacing after the last character, otherwise it would be 36.
    EXPECT_EQ(r.lines[0].width, 34);
    EXPECT_EQ(r.maxLineWidth, 34);
}

// Covers sequences of one, three and four bytes; each gives a single code point.
TEST(Text, Utf8DecodesAndRoundTrips) {
    EXPECT_EQ(DecodeUtf8("金a€😀"), (std::u32string{0x91D1, U'a', 0x20AC, 0x1F600}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("金币不足！abc")), "金币不足！abc");
}

TEST(Text, BrokenUtf8BecomesReplacementCharacters) {
    // The literal is in two pieces because b is a hex digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(DecodeUtf8("a\xff" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xe9\x87"), (std::u32string{0xFFFD}));          // cut short
}

// Tags nest: [-] returns to the colour before the last tag, so the second 红 is red again and b is
// white. Eight digits add alpha, here 0x80 = 128 of 255. Unknown [zz] stays as text. Colours are
// stored per visible character, which keeps both lists the same length.
TEST(Text, ColourTagsAreStrippedAndApplied) {
    StyledText t = ParseTags(U"a[ff0000]红[00ff0080]绿[-]红[-]b[zz]", engine::Color::white(), true);
    EXPECT_EQ(t.chars, U"a红绿红b[zz]");
    ASSERT_EQ(t.colors.size(), t.chars.size());
    EXPECT_EQ(t.colors[0], engine::Color::white());
    EXPECT_EQ(t.colors[1], engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(t.colors[2].g, 1.f);
    EXPECT_NEAR(t.colors[2].a, 128 / 255.f, 1e-6);
    EXPECT_EQ(t.colors[3], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(t.colors[4], engine::Color::white());

    StyledText raw = ParseTags(U"[ff0000]x", engine::Color::white(), false);
    EXPECT_EQ(raw.chars, U"[ff0000]x");
}

}  // namespace
