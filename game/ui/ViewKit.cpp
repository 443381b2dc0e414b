// View helpers: node lookup, texts, pictures, buttons and list items.
#include "game/ui/ViewKit.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UILabel.h"
#include "game/core/CoreLinks.h"
#include "game/core/LocalizationComp.h"
#include "game/ui/UITexture.h"

namespace game {

// Lets view code address a widget as root plus path. Lookups go through Node, and Get adds the
// component, so a null root or an unknown path makes the setters do nothing, while OnClick and
// Spawn log and return null. ClearChildren and Spawn work as a pair when a list is rebuilt: clear
// first, then spawn the new items under the same parent.
engine::GameObject* ViewKit::Node(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void ViewKit::Show(engine::GameObject* root, std::string_view path, bool on) {
    if (engine::GameObject* go = Node(root, path)) go->SetActive(on);
}

void ViewKit::SetText(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (auto* label = Get<engine::UILabel>(root, path)) label->SetText(text);
}

void ViewKit::SetKey(engine::GameObject* root, std::string_view path, const std::string& key) {
    engine::GameObject* go = Node(root, path);
    if (!go) return;
    if (auto* loc = go->GetComponent<LocalizationComp>()) {
        // The key has to be stored before the refresh call, which takes no argument. The return
        // leaves the label's text to the component.
        loc->LocalID = key;
        loc->onLangChenged();
        return;
    }
    if (auto* label = go->GetComponent<engine::UILabel>()) label->SetText(CoreLinks::GetLocalString(key));
}

void ViewKit::SetIcon(engine::GameObject* root, std::string_view path, const std::string& picture) {
    if (auto* tex = Get<UITexture>(root, path)) {
        // A view can call this on every refresh; an unchanged path leaves the image untouched.
        if (tex->texturePath() != picture) tex->SetMainTexture(picture);
    }
}

engine::UIButton* ViewKit::OnClick(engine::GameObject* root, std::string_view path, std::function<void()> onClick) {
    engine::UIButton* button = Get<engine::UIButton>(root, path);
    if (!button) {
        engine::Debug::LogWarning("view " + (root ? root->name() : std::string("?")) + ": no button at '" +
                                  std::string(path) + "'");
        return nullptr;
    }
    // Handlers add up: hooking the same button twice runs both on one click, so hook once per
    // button, not on each refresh.
    button->onClick.push_back(std::move(onClick));
    return button;
}

void ViewKit::SetPressable(engine::GameObject* go, bool on) {
    if (!go) return;
    // Turning presses off keeps the hit box and disables it; a node without one gets it only when
    // presses are turned on.
    if (auto* hit = go->GetComponent<engine::UIHitBox>()) hit->SetEnabled(on);
    else if (on) engine::UIHitBox::Ensure(go);
}

void ViewKit::SetLook(engine::GameObject* go, engine::UIButton::State state) {
    if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr) button->SetState(state, true);
}

engine::GameObject* ViewKit::Spawn(const std::string& path, engine::Transform* parent, const std::string& name) {
    auto tpl = engine::Resources::Load<engine::Template>(path);
    if (!tpl) {
        engine::Debug::LogError("view item template " + path + " is missing");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tpl, parent);
    if (go) go->SetName(name);
    return go;
}

void ViewKit::ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    // The children are gathered first, so the loop below does not depend on indexes that may shift
    // while it changes them.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i)->gameObject());
    for (engine::GameObject* go : children) {
        // grids skip inactive children, so the old items stop taking a cell at once
        go->SetActive(false);
        // Destruction waits for the end of the frame, so "Row1" becomes "Row1 (old)" and a path
        // lookup for a newly spawned "Row1" cannot land on the dying one.
        go->SetName(go->name() + " (old)");
        engine::Destroy(go);
    }
}

}  // namespace game
