// Interface rebuild cost: 500 widgets (labels and colour quads in five
// panels) laid out and emitted to UIDrawList. "All" refills every widget,
// "TextChanged" also lays every label's text out again, "Moved" only moves
// them (cached geometry, new screen vertices), "Cached" changes nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

using namespace engine;

namespace {

// Each benchmark builds the same widget tree, disturbs a chosen part of it, and times
// UIHierarchy::Layout bringing the draw list up to date. Build lays the tree out once beforehand,
// so the loops start from filled caches and pay just for what they disturb. The pointers here do
// not own anything: the objects belong to the world, and the World::Reset that ends each benchmark
// leaves them dangling.
struct Scene {
    UIRoot* root = nullptr;
    std::vector<UIWidget*> widgets;
    std::vector<UILabel*> labels;
};

// Mixed Chinese and Latin prefixes, so labels need glyphs of both scripts; a number is appended to
// each.
const char* kTexts[] = {"病房 Ward ", "金币 ", "Doctor 医生 ", "等级 Lv.", "排队中 Queue ", "收入 +"};

// Makes 5 panels of 50 rows with two widgets each: 500 widgets, 250 of them labels. It resets the
// world first, so pointers from an earlier Scene must not be used afterwards.
Scene Build() {
    World::Reset();
    Screen::SetSize(1280, 720);
    Scene s;
    s.root = GameObject::Create("UI Root")->AddComponent<UIRoot>();
    for (int p = 0; p < 5; ++p) {
        auto* pgo = GameObject::Create("Panel" + std::to_string(p), s.root->transform());
        pgo->AddComponent<UIPanel>()->SetDepth(p);
        for (int i = 0; i < 50; ++i) {
            // a row: a background quad with a label on it
            auto* row = GameObject::Create("Row", pgo->transform());
            // Rows are 13 apart and 12 high, leaving a gap of one. The last row sits at 330 - 49 *
            // 13 = -307, and the columns run from x = -500 to 380.
            row->transform()->SetLocalPosition(Vector3(-500 + p * 220, 330 - i * 13, 0));
            auto* bg = row->AddComponent<UIColorQuad>();
            bg->SetDimensions(200, 12);
            bg->SetColor(Color(0.2f, 0.3f + i * 0.01f, 0.4f, 0.9f));
            auto* lgo = GameObject::Create("Label", row->transform());
            auto* l = lgo->AddComponent<UILabel>();
            l->SetDimensions(190, 12);
            l->SetFontSize(12);
            // Puts the text above the row's background quad.
            l->SetDepth(1);
            // Panel 2, row 7 reads "金币 107": 7 % 6 picks prefix 1, and 2 * 50 + 7 is also the
            // label's index in s.labels.
            l->SetText(std::string(kTexts[i % 6]) + std::to_string(p * 50 + i));
            s.widgets.push_back(bg);
            s.widgets.push_back(l);
            s.labels.push_back(l);
        }
    }
    UIHierarchy::Layout();  // glyphs into the atlas once
    return s;
}

// Must be called before World::Reset, while the panels measured still exist.
void Counters(benchmark::State& state) {
    state.counters["widgets"] = (double)UIPanel::stats().widgetsDrawn;
    state.counters["drawCalls"] = (double)UIPanel::stats().drawCalls;
    state.counters["vertices"] = (double)UIPanel::stats().vertices;
}

void BM_UIRebuildAll(benchmark::State& state) {
    if (!UIFont::Default()->valid()) state.SkipWithError("no interface font");
    Scene s = Build();
    for (auto _ : state) {
        for (UIWidget* w : s.widgets) w->MarkAsChanged();
        UIHierarchy::Layout();
        benchmark::DoNotOptimize(UIDrawList::calls().data());
    }
    Counters(state);
    World::Reset();
}
BENCHMARK(BM_UIRebuildAll)->Unit(benchmark::kMillisecond);

void BM_UIRebuildTextChanged(benchmark::State& state) {
    if (!UIFont::Default()->valid()) state.SkipWithError("no interface font");
    Scene s = Build();
    int n = 0;
    for (auto _ : state) {
        // Raised before use, so even the first pass differs from Build's text: label 107 goes from
        // "金币 107" to "病房 Ward 107", since (107 + 1) % 6 is 0. Each later pass moves on one
        // prefix, and no character is new to the atlas.
        ++n;
        for (size_t i = 0; i < s.labels.size(); ++i)
            s.labels[i]->SetText(std::string(kTexts[(i + n) % 6]) + std::to_string(i));
        // Marks the quads as well, so the extra time over BM_UIRebuildAll comes from the text
        // alone.
        for (UIWidget* w : s.widgets) w->MarkAsChanged();
        UIHierarchy::Layout();
        benchmark::DoNotOptimize(UIDrawList::calls().data());
    }
    Counters(state);
    World::Reset();
}
BENCHMARK(BM_UIRebuildTextChanged)->Unit(benchmark::kMillisecond);

void BM_UIMoved(benchmark::State& state) {
    Scene s = Build();
    float x = 0;
    for (auto _ : state) {
        // Cycles through 1 to 11 and then 0, so the root's position differs from the previous pass
        // every time.
        x = x > 10 ? 0 : x + 1;
        // Only the root is moved; the widgets follow through their parents and none is marked as
        // changed.
        s.root->transform()->SetLocalPosition(Vector3(x, 0, 0));
        UIHierarchy::Layout();
        benchmark::DoNotOptimize(UIDrawList::calls().data());
    }
    Counters(state);
    World::Reset();
}
BENCHMARK(BM_UIMoved)->Unit(benchmark::kMillisecond);

// The floor for the other three: what Layout costs when it finds nothing to redo.
void BM_UICached(benchmark::State& state) {
    Scene s = Build();
    for (auto _ : state) {
        UIHierarchy::Layout();
        benchmark::DoNotOptimize(UIDrawList::calls().data());
    }
    Counters(state);
    World::Reset();
}
BENCHMARK(BM_UICached)->Unit(benchmark::kMillisecond);

}  // namespace
