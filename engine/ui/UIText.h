// Text handling for labels, kept apart from fonts so it can be tested with
// made-up advances: UTF-8, colour tags, and line breaking. Latin text breaks
// at spaces; Chinese text between any two characters, except that closing
// punctuation ("，。！？：；、）" ...) never starts a line (it stays on the
// line before, even when it overhangs) and opening brackets never end one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::text {

// Invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

bool IsCJK(char32_t c);
bool IsSpace(char32_t c);
// Closing punctuation that must not begin a line.
bool IsNoLineStart(char32_t c);
// Opening brackets and quotes that must not end a line.
bool IsNoLineEnd(char32_t c);
// May a line end between these two characters?
bool CanBreakBetween(char32_t before, char32_t after);

struct StyledText {
    std::u32string chars;
    std::vector<Color> colors;  // one per character
};
// With `parseTags`, "[rrggbb]" and "[rrggbbaa]" start a colour and "[-]" goes
// back to the one before; the tags are removed. Otherwise the text is kept as is.
StyledText ParseTags(std::u32string_view s, Color base, bool parseTags);

struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces left out
    int width = 0;              // pixels
};
struct WrapResult {
    std::vector<Line> lines;
    bool forcedBreak = false;  // a word longer than a line had to be cut
    bool truncated = false;    // text left over after maxLines
    int maxLineWidth = 0;
};

// Greedy line breaking: `advance` gives each character's width in pixels and
// `spacingX` is added between characters. maxWidth <= 0 wraps only at '\n';
// maxLines <= 0 means no limit.
WrapResult Wrap(std::u32string_view chars, const std::function<int(char32_t)>& advance, int maxWidth, int spacingX,
                int maxLines);

}  // namespace engine::text
