// Shared set-up for the interface tests: the engine booted headless, a UI root
// at a chosen screen size, and widgets made in code.
#pragma once

#include <string>

#include "engine/core/Screen.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

class UITest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        TestWorld::TearDown();
    }

    engine::UIRoot* MakeRoot(const std::string& name = "UI Root") {
        auto* go = engine::GameObject::Create(name);
        return go->AddComponent<engine::UIRoot>();
    }

    // A component on a new child object of `parent`, sized and placed in UI units.
    template <class T>
    T* Make(const std::string& name, engine::Component* parent, int w = 100, int h = 100,
            engine::Vector3 position = engine::Vector3(0.f)) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(position);
        T* c = go->AddComponent<T>();
        if constexpr (std::is_base_of_v<engine::UIWidget, T>) c->SetDimensions(w, h);
        return c;
    }

    engine::UIPanel* MakePanel(const std::string& name, engine::Component* parent, int depth) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* p = go->AddComponent<engine::UIPanel>();
        p->SetDepth(depth);
        return p;
    }

    // One frame: input, updates, layout (the draw list is then this frame's).
    void Frame() { RunFrames(1); }

    static bool HaveFont() { return engine::UIFont::Default()->valid(); }
};

// Centre of a widget on screen after the last layout.
inline engine::Vector2 CenterOf(const engine::UIWidget* w) {
    engine::Rect r = w->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace ui_test
