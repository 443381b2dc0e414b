// Pointer callbacks for any object, without writing a component: Get(go)
// adds a listener (and a hit box) and the game sets the callbacks it needs.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIInput.h"

namespace engine {

class UIEventListener : public Behaviour, public UIEventReceiver {
public:
    // The listener on `go`, added (with a UIHitBox when it has none) when missing.
    static UIEventListener* Get(GameObject* go);

    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*, bool)> onHover;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vector2)> onDrag;  // screen pixels
    std::function<void(GameObject*)> onDragEnd;
    std::function<void(GameObject*, float)> onScroll;

    void OnUIPress(bool pressed) override;
    void OnUIClick() override;
    void OnUIHover(bool over) override;
    void OnUIDragStart() override;
    void OnUIDrag(Vector2 delta) override;
    void OnUIDragEnd() override;
    void OnUIScroll(float delta) override;
};

}  // namespace engine
