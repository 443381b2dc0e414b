// UTF-8, colour tags and line breaking for labels.
#include "engine/ui/UIText.h"

#include <algorithm>

namespace engine::text {

// Turns label text from UTF-8 bytes into coloured characters and then into lines. DecodeUtf8
// yields the code points, ParseTags takes such a string and returns the visible characters with
// one colour each, and Wrap splits a run of characters into index ranges. Because Wrap returns
// indices and not text, its lines index the colours as well, provided it was given the same
// characters. The character tests feed CanBreakBetween, which holds the pairwise breaking rules;
// Wrap adds widths, which it gets only through a callback. Nothing here keeps state between calls.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Each pass of the loop uses at least one byte and appends one character, so the byte count is
    // an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = (unsigned char)s[i];
        char32_t cp;
        int extra;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // i + extra is the index of the last byte of the sequence, so one that ends exactly at the
        // end passes (i = 0, extra = 2, n = 3). The test must come before the loop below, which
        // reads that far without checking.
        if (i + extra >= n) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF are not characters
        static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        // A rejected sequence skips only its first byte, so the bytes after it are examined
        // afresh: C0 80 decodes to 0, below the minimum 0x80, and gives two U+FFFD, one for each
        // byte.
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += (size_t)extra + 1;
    }
    return out;
}

// The size of the code point picks one to four bytes, with six bits in each byte after the first.
// U+4E2D takes the three-byte branch and becomes E4 B8 AD.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back((char)c);
        } else if (c < 0x800) {
            out.push_back((char)(0xC0 | (c >> 6)));
            out.push_back((char)(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back((char)(0xE0 | (c >> 12)));
            out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
            out.push_back((char)(0x80 | (c & 0x3F)));
        } else {
            out.push_back((char)(0xF0 | (c >> 18)));
            out.push_back((char)(0x80 | ((c >> 12) & 0x3F)));
            out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
            out.push_back((char)(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Hangul, kana and full-width forms count too, so Korean and Japanese text may also break between
// any two characters.
bool IsCJK(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view kChars =
        U"，。！？：；、）」』】〉》〕］｝〗”’…—～·・ー"
        U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"．,.!?:;)]}%";
    return kChars.find(c) != std::u32string_view::npos;
}

bool IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view kChars = U"（「『【〈《〔［｛〖“‘([{";
    return kChars.find(c) != std::u32string_view::npos;
}

// The order of the tests matters. The full-width comma and the ideographic space U+3000 also
// satisfy IsCJK, so the punctuation and space rules have to answer before the CJK rule would allow
// a break.
bool CanBreakBetween(char32_t a, char32_t b) {
    if (a == U'\n' || b == U'\n') return true;
    if (IsNoLineStart(b) || IsNoLineEnd(a)) return false;
    if (IsSpace(b)) return false;  // lines break after a run of spaces, not before it
    if (IsSpace(a)) return true;
    if (IsCJK(a) || IsCJK(b)) return true;
    return a == U'-' || a == U'/';
}

namespace {
int Hex(char32_t c) {
    if (c >= U'0' && c <= U'9') return (int)(c - U'0');
    if (c >= U'a' && c <= U'f') return (int)(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return (int)(c - U'A') + 10;
    return -1;
}

// "[rrggbb]" or "[rrggbbaa]" at i: the colour and the tag's length.
bool ColorTag(std::u32string_view s, size_t i, Color& out, size_t& len) {
    // The place of the closing bracket decides the form: in "[rrggbbaa]" the six-digit try finds a
    // digit where the bracket should be and moves on to eight. Six digits give alpha 1, whatever
    // alpha the surrounding colour has.
    for (size_t digits : {6u, 8u}) {
        if (i + digits + 1 >= s.size()) continue;
        if (s[i + digits + 1] != U']') continue;
        int v[8];
        bool ok = true;
        for (size_t k = 0; k < digits && ok; ++k) ok = (v[k] = Hex(s[i + 1 + k])) >= 0;
        if (!ok) continue;
        out = Color((v[0] * 16 + v[1]) / 255.f, (v[2] * 16 + v[3]) / 255.f, (v[4] * 16 + v[5]) / 255.f,
                    digits == 8 ? (v[6] * 16 + v[7]) / 255.f : 1.f);
        len = digits + 2;
        return true;
    }
    return false;
}
}  // namespace

StyledText ParseTags(std::u32string_view s, Color base, bool parseTags) {
    StyledText out;
    out.chars.reserve(s.size());
    out.colors.reserve(s.size());
    // The bottom entry is the base colour and is never popped, so back() is valid even after
    // surplus "[-]" tags, which are still removed from the text.
    std::vector<Color> stack{base};
    for (size_t i = 0; i < s.size(); ++i) {
        if (parseTags && s[i] == U'[') {
            if (s.substr(i, 3) == U"[-]") {
                if (stack.size() > 1) stack.pop_back();
                i += 2;
                continue;
            }
            Color c;
            size_t len = 0;
            if (ColorTag(s, i, c, len)) {
                stack.push_back(c);
                // The loop's own ++i covers the last character of the tag.
                i += len - 1;
                continue;
            }
        }
        // A '[' that opens no valid tag ends up here as ordinary text. Both vectors grow together,
        // which keeps one colour per character.
        out.chars.push_back(s[i]);
        out.colors.push_back(stack.back());
    }
    return out;
}

WrapResult Wrap(std::u32string_view chars, const std::function<int(char32_t)>& advance, int maxWidth, int spacingX,
                int maxLines) {
    WrapResult r;
    const size_t n = chars.size();
    std::vector<int> adv(n);
    for (size_t i = 0; i < n; ++i) adv[i] = chars[i] == U'\n' ? 0 : advance(chars[i]);

    auto measure = [&](size_t a, size_t e) {
        int w = 0;
        for (size_t k = a; k < e; ++k) w += adv[k];
        // Spacing lies between characters only: three of width 10 with spacing 2 measure 34.
        if (e > a) w += spacingX * (int)(e - a - 1);
        return w;
    };
    auto skipSpaces = [&](size_t i) {
        while (i < n && IsSpace(chars[i])) ++i;
        return i;
    };

    size_t lineStart = 0;
    bool stopped = false;
    // Ends the line at `end` (trailing spaces dropped); the next starts at `next`.
    auto finish = [&](size_t end, size_t next) {
        // The lower bound matters for a line of nothing but spaces, which becomes an empty range
        // of width 0.
        size_t e = end;
        while (e > lineStart && IsSpace(chars[e - 1])) --e;
        int w = measure(lineStart, e);
        r.lines.push_back({lineStart, e, w});
        r.maxLineWidth = std::max(r.maxLineWidth, w);
        lineStart = next;
        // Filling the last allowed line exactly at the end of the text is not truncation;
        // something must remain from `next` on.
        if (maxLines > 0 && (int)r.lines.size() >= maxLines && next < n) {
            r.truncated = true;
            stopped = true;
        }
    };

    int width = 0;  // of [lineStart, i), with the spacing after each character
    size_t lastBreak = SIZE_MAX;
    size_t i = 0;
    while (i < n && !stopped) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            finish(i, i + 1);
            i = lineStart;
            width = 0;
            lastBreak = SIZE_MAX;
            if (!stopped && lineStart == n) {
                r.lines.push_back({n, n, 0});  // the text ends with an empty line
                break;
            }
            continue;
        }
        // Recorded before the width test, so a break directly in front of the character that
        // overflows can be used at once.
        if (i > lineStart && CanBreakBetween(chars[i - 1], c)) lastBreak = i;
        // `width` already holds the spacing after the previous character, so the sum is the exact
        // width with c included. Requiring i > lineStart gives each line at least one character,
        // even one wider than maxWidth; without it the loop would not advance.
        if (maxWidth > 0 && i > lineStart && width + adv[i] > maxWidth) {
            if (IsSpace(c)) {
                finish(i, skipSpaces(i));
            } else if (IsNoLineStart(c)) {
                // a mark that may not start a line takes the character before it
                // along to the next line; only with no earlier break does it hang
                // past the edge
                if (lastBreak != SIZE_MAX && lastBreak > lineStart) {
                    // With advances of 10 and maxWidth 20, "中文，" breaks at index 1: the first line
                    // is "中" and the second "文，".
                    finish(lastBreak, skipSpaces(lastBreak));
                } else {
                    width += adv[i] + spacingX;
                    ++i;
                    continue;
                }
            } else if (lastBreak != SIZE_MAX && lastBreak > lineStart) {
                finish(lastBreak, skipSpaces(lastBreak));
            } else {
                // No break was found on this line, so it is cut before c: "abcd" with advances of
                // 10 and maxWidth 25 becomes "ab" and "cd".
                r.forcedBreak = true;
                finish(i, i);
            }
            // lay the carried-over characters out again on the new line
            i = lineStart;
            width = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        width += adv[i] + spacingX;
        ++i;
    }
    // Empty text yields no lines, and neither do spaces swallowed by the last break, since
    // lineStart is then already n.
    if (!stopped && lineStart < n) finish(n, n);
    return r;
}

}  // namespace engine::text
