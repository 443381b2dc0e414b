// The click of a button.
#include "game/core/ButtonClickSound.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/core/SoundManager.h"

namespace game {

void ButtonClickSound::ReadFields(const engine::FieldReader& fields) {
    fields.Read("clipName", clipName);
    fields.Read("Volume", Volume);
}

void ButtonClickSound::Awake() {
    button = gameObject()->GetComponent<engine::UIButton>();
    engine::UIButton* b = button.get();
    if (!b) return;
    engine::Ref<ButtonClickSound> self(this);
    // a click that closes the view still sounds: the view goes at the end of the frame
    b->onClick.push_back([self] {
        if (ButtonClickSound* s = self.get()) SoundManager::PlayEffectSound(s->clipName, s->Volume);
    });
}

}  // namespace game
