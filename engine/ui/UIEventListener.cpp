// Event listener forwarding.
#include "engine/ui/UIEventListener.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIHitBox.h"

namespace engine {

// Passes pointer events on an object to plain callbacks. Get returns the existing listener or adds
// one, so repeated calls share it and its callbacks; the hit box is ensured either way, and a null
// object gives null. The event methods pass the object first and do nothing when their callback is
// unset.
UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    UIHitBox::Ensure(go);
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

// Each callback is copied before the call: it may replace itself.
void UIEventListener::OnUIPress(bool pressed) {
    if (auto f = onPress) f(gameObject(), pressed);
}
void UIEventListener::OnUIClick() {
    if (auto f = onClick) f(gameObject());
}
void UIEventListener::OnUIHover(bool over) {
    if (auto f = onHover) f(gameObject(), over);
}
void UIEventListener::OnUIDragStart() {
    if (auto f = onDragStart) f(gameObject());
}
void UIEventListener::OnUIDrag(Vector2 delta) {
    if (auto f = onDrag) f(gameObject(), delta);
}
void UIEventListener::OnUIDragEnd() {
    if (auto f = onDragEnd) f(gameObject());
}
void UIEventListener::OnUIScroll(float delta) {
    if (auto f = onScroll) f(gameObject(), delta);
}

}  // namespace engine
