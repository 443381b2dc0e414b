// Localised label text, refreshed on OnLanguageChanged.
#include "game/core/LocalizationComp.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/UILabel.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"

namespace game {

// Settles the key in Awake, shows its text and binds a handler that looks the same key up again on
// each language change, until OnDestroy unbinds it.
void LocalizationComp::ReadFields(const engine::FieldReader& fields) { fields.Read("ID", ID); }

void LocalizationComp::Awake() {
    engine::UILabel* label = gameObject()->GetComponent<engine::UILabel>();
    text = label;
    // The key is stored before SetText replaces the label's text; otherwise a later lookup would
    // use translated text as its key.
    if (ID != "None") LocalID = ID;
    else if (label) LocalID = label->text();
    if (label) label->SetText(CoreLinks::GetLocalString(LocalID));
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { onLangChenged(); });
}

void LocalizationComp::onLangChenged() {
    if (engine::UILabel* label = text.get()) label->SetText(CoreLinks::GetLocalString(LocalID));
}

void LocalizationComp::OnDestroy() { EventManager::UnbindEvent(this, GameEventType::OnLanguageChanged); }

}  // namespace game
