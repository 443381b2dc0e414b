// Small helpers the view controllers share: finding a node of a view by path,
// showing texts, text keys and pictures on it, hooking buttons, switching a
// widget's press area, and making list items from their templates.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"

namespace game {

class ViewKit {
public:
    // The node at `path` under `root` ("" or "." is root itself), or null.
    static engine::GameObject* Node(engine::GameObject* root, std::string_view path);
    template <class T>
    static T* Get(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = Node(root, path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    static void Show(engine::GameObject* root, std::string_view path, bool on);
    // Plain text, shown as given.
    static void SetText(engine::GameObject* root, std::string_view path, const std::string& text);
    // A text key ("1468|建造"), shown in the current language; a label with a
    // LocalizationComp keeps the key and follows later language switches.
    static void SetKey(engine::GameObject* root, std::string_view path, const std::string& key);
    // A picture by resource path on the node's UITexture.
    static void SetIcon(engine::GameObject* root, std::string_view path, const std::string& picture);

    // Adds `onClick` to the button at `path`; the button, or null (logged) when there is none.
    static engine::UIButton* OnClick(engine::GameObject* root, std::string_view path, std::function<void()> onClick);
    // Whether the node takes presses at all (its hit box), apart from its look.
    static void SetPressable(engine::GameObject* go, bool on);
    // The button's look, switched at once.
    static void SetLook(engine::GameObject* go, engine::UIButton::State state);

    // A new object from the template at `path` under `parent`, named `name`; null (logged) without the template.
    static engine::GameObject* Spawn(const std::string& path, engine::Transform* parent, const std::string& name);
    // Destroys every child of `parent` (at the end of the frame) and detaches them at once, so a
    // grid laid out right after sees only the new ones.
    static void ClearChildren(engine::Transform* parent);
};

}  // namespace game
