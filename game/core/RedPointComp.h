// The red dot of one red-dot node on a button: shown while the node is lit.
// A dismissable leaf (table type 2 or 3) goes out when its button is clicked.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/RedTree.h"

namespace engine {
class UIButton;
}

namespace game {

class RedPointComp : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "RedPointComp";
    static constexpr const char* kDotPath = "Item/RedPoint";
    // The dot a button's template already carries (kept where the template put it).
    static constexpr const char* kOwnDot = "RedPoint";

    // The node shown; set on the template or through Attach.
    std::string RedName;
    engine::Ref<engine::GameObject> redPoint;
    engine::Ref<engine::UIButton> btn;

    // Adds the component to `button` showing `redName` (or points the one
    // already there at it); the component.
    static RedPointComp* Attach(engine::GameObject* button, const std::string& redName);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // "RedName"
    void ReadFields(const engine::FieldReader& fields) override;

    // Dismisses this node for good and removes the component.
    void ToFinish();
    // Shows or hides the dot as the node stands.
    void CheckDisplay();
    // Whether the dot is on screen now.
    bool Showing() const;

private:
    // The node, looked up once per tree (dots re-check on every change).
    const RedTree* Node();
    const RedTree* node_ = nullptr;
    int nodeGeneration_ = 0;
    void Setup();
    void OnDismissClick();
    void HideDot();
    bool ownDot_ = false;   // redPoint is the template's node: hidden, not destroyed
    bool listens_ = false;  // bound to OnRedChanged
    bool dismissable_ = false;
    bool clickHooked_ = false;
};

}  // namespace game
