// The floating tip's rise and end.
#include "game/core/FloatTipsViewScript.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace game {

// Moves the object in its parent's space and schedules its removal with the same moveTime, so both
// end together. Start reads the fields once: from local y 20, a distance of 100 ends at 120.
void FloatTipsViewScript::ReadFields(const engine::FieldReader& fields) {
    fields.Read("moveDistance", moveDistance);
    fields.Read("moveTime", moveTime);
}

void FloatTipsViewScript::Start() {
    engine::Transform* t = transform();
    engine::Tween::MoveLocal(t, t->localPosition() + engine::Vector3(0.f, moveDistance, 0.f), moveTime);
    engine::Destroy(gameObject(), moveTime);
}

}  // namespace game
