// Glyph atlas build for the 3,500 most used Chinese characters: every glyph
// rasterised by FreeType at the interface's usual size and packed into the
// atlas, which grows as it fills. The character set is the first 3,500 of
// the first level of GB 2312, which was chosen by frequency of use; glibc's
// iconv turns its codes into Unicode.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "engine/ui/UIFont.h"

namespace {

std::vector<char32_t> CommonCharacters(size_t count) {
    std::vector<char32_t> out;
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    if (cd == (iconv_t)-1) return out;
    // level one: rows 0xB0..0xD7, cells 0xA1..0xFE (0xD7FA.. is unused)
    for (int row = 0xB0; row <= 0xD7 && out.size() < count; ++row) {
        for (int cell = 0xA1; cell <= 0xFE && out.size() < count; ++cell) {
            char in[2] = {(char)row, (char)cell};
            char32_t u = 0;
            char* ip = in;
            char* op = reinterpret_cast<char*>(&u);
            size_t il = 2, ol = 4;
            if (iconv(cd, &ip, &il, &op, &ol) != (size_t)-1 && u) out.push_back(u);
        }
    }
    iconv_close(cd);
    return out;
}

void BM_GlyphAtlas3500(benchmark::State& state) {
    auto chars = CommonCharacters(3500);
    auto font = engine::UIFont::Default();
    if (!font || !font->valid() || chars.size() < 3500) {
        state.SkipWithError("no CJK font or no GB2312 converter");
        return;
    }
    const int pixelSize = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        font->ClearGlyphs();
        state.ResumeTiming();
        for (char32_t c : chars) benchmark::DoNotOptimize(font->GetGlyph(c, pixelSize, true));
    }
    state.counters["glyphs"] = (double)font->glyphCount();
    state.counters["atlas_px"] = (double)font->atlas().width();
    state.counters["grows"] = (double)font->atlas().growCount();
}
BENCHMARK(BM_GlyphAtlas3500)->Arg(20)->Arg(28)->Unit(benchmark::kMillisecond);

}  // namespace
