// UI root: the list of roots and the UI-unit <-> screen-pixel mapping.
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIPanel.h"

namespace engine {
namespace {
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}
}  // namespace

// Roots register from construction to destruction (a world reset frees
// objects without OnDestroy), and only count once attached to an object.
UIRoot::UIRoot() { Roots().push_back(this); }

UIRoot::~UIRoot() { std::erase(Roots(), this); }

const std::vector<UIRoot*>& UIRoot::list() { return Roots(); }

UIRoot* UIRoot::first() {
    for (UIRoot* r : Roots())
        if (r->gameObject() && !r->IsDestroying()) return r;
    return nullptr;
}

float UIRoot::pixelSizeAdjustment() const {
    return (float)(manualHeight > 0 ? manualHeight : kDesignHeight) / (float)Screen::height();
}

float UIRoot::activeWidth() const { return Screen::width() * pixelSizeAdjustment(); }

Vector4 UIRoot::screenRect() const {
    float hw = activeWidth() * 0.5f, hh = activeHeight() * 0.5f;
    return {-hw, -hh, hw, hh};
}

Vector2 UIRoot::RootToScreen(Vector3 p) const {
    float k = 1.f / pixelSizeAdjustment();
    return {p.x * k + Screen::width() * 0.5f, p.y * k + Screen::height() * 0.5f};
}

Vector3 UIRoot::ScreenToRoot(Vector2 s) const {
    float k = pixelSizeAdjustment();
    return {(s.x - Screen::width() * 0.5f) * k, (s.y - Screen::height() * 0.5f) * k, 0.f};
}

Matrix4x4 UIRoot::worldToScreenMatrix() const {
    float k = 1.f / pixelSizeAdjustment();
    Matrix4x4 toScreen = glm::translate(Matrix4x4(1.f), Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.f)) *
                         glm::scale(Matrix4x4(1.f), Vector3(k, k, 1.f));
    return gameObject() ? toScreen * transform()->worldToLocalMatrix() : toScreen;
}

Vector2 UIRoot::WorldToScreen(Vector3 worldPoint) const {
    Vector4 p = worldToScreenMatrix() * Vector4(worldPoint, 1.f);
    return {p.x, p.y};
}

UIRoot* UIRoot::Find(const GameObject* go) { return go ? go->GetComponentInParent<UIRoot>() : nullptr; }

void UIRoot::Awake() {
    // widgets need a panel to be drawn; a root is the panel of last resort
    if (!GetComponent<UIPanel>()) gameObject()->AddComponent<UIPanel>();
}

void UIRoot::ReadFields(const FieldReader& f) {
    ui_detail::WarnIfUnread(f, "manualHeight", f.Read("manualHeight", manualHeight), ui_detail::Describe(this, "UIRoot"),
                            "a number");
    if (manualHeight <= 0) manualHeight = kDesignHeight;
}

}  // namespace engine
