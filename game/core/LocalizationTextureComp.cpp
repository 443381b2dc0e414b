// Picture per language, refreshed on OnLanguageChanged.
#include "game/core/LocalizationTextureComp.h"

#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/UIWidget.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"

namespace game {

// Finds the widget in Awake, sets its picture at once, and repeats that on each language change
// until OnDestroy unbinds the handler. The fields read from the template choose the two pictures
// and whether the widget is resized.
void LocalizationTextureComp::ReadFields(const engine::FieldReader& fields) {
    fields.Read("textureCH", textureCH);
    fields.Read("textureEN", textureEN);
    fields.Read("autoSize", autoSize);
}

void LocalizationTextureComp::Awake() {
    engine::UIWidget* widget = gameObject()->GetComponent<engine::UIWidget>();
    texture = widget;
    if (!widget) {
        // Only this component is removed, not its object, and the return leaves the event unbound.
        engine::Destroy(this);
        return;
    }
    onLangChenged();
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { onLangChenged(); });
}

void LocalizationTextureComp::onLangChenged() {
    engine::UIWidget* widget = texture.get();
    if (!widget) return;
    int lang = CoreLinks::GetLocalizationType();
    // A language that is neither of the two keeps the picture already shown.
    if (lang == CoreLinks::kLanguageEN) widget->SetSpriteName(textureEN);
    else if (lang == CoreLinks::kLanguageCH) widget->SetSpriteName(textureCH);
    if (autoSize) {
        // Read after the sprite name is set, so the size follows the new picture; with no texture
        // the old size stays.
        if (auto picture = widget->mainTexture()) widget->SetDimensions(picture->width, picture->height);
    }
}

void LocalizationTextureComp::OnDestroy() { EventManager::UnbindEvent(this, GameEventType::OnLanguageChanged); }

}  // namespace game
