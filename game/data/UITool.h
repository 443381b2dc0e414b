// Finds a component on a named child of a view.
#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class UITool {
public:
    // The T on the child of `viewObj` at the path `objName` ("Panel/BtnOK"), or null.
    template <class T>
    static T* GetComponentByName(engine::GameObject* viewObj, std::string_view objName) {
        if (!viewObj) return nullptr;
        engine::Transform* child = viewObj->transform()->Find(objName);
        if (!child) return nullptr;
        return child->gameObject()->GetComponent<T>();
    }
};

}  // namespace game
