// Shows a picture in the current language (a title drawn in Chinese or in
// English), switching with the language setting.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class UIWidget;
}

namespace game {

class LocalizationTextureComp : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "LocalizationTextureComp";

    // The picture widget of this object.
    engine::Ref<engine::UIWidget> texture;
    // Picture paths ("UI/Title/title_ch"), set on the template.
    std::string textureCH;
    std::string textureEN;
    // Size the widget to the shown picture's pixels.
    bool autoSize = true;

    void Awake() override;
    void OnDestroy() override;
    // "textureCH", "textureEN", "autoSize"
    void ReadFields(const engine::FieldReader& fields) override;

    void onLangChenged();
};

}  // namespace game
