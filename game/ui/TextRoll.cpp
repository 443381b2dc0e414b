// The scrolling label.
#include "game/ui/TextRoll.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"

namespace game {

// Scrolls a label by moving its own transform a step per Update, measured from the position Awake
// stores.
void TextRoll::ReadFields(const engine::FieldReader& fields) {
    fields.Read("displayLen", displayLen);
    fields.Read("speed", speed);
}

void TextRoll::Awake() {
    text = gameObject()->GetComponent<engine::UILabel>();
    beginPos = transform()->localPosition();
}

void TextRoll::Update() {
    engine::UILabel* label = text.get();
    if (!label) return;
    const float w = (float)label->width();
    engine::Vector3 p = transform()->localPosition();
    // A label 300 wide with displayLen 200 moves until x is 100 left of beginPos; the next Update
    // puts it back.
    if (w >= displayLen && p.x > beginPos.x - (w - displayLen)) {
        p.x -= speed;
        transform()->SetLocalPosition(p);
    } else if (p != beginPos) {
        transform()->SetLocalPosition(beginPos);
    }
}

}  // namespace game
