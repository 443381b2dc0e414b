// Keeps a label in the current language: the key typed on the template (or
// set in `ID`) is looked up when the label is made and again on every
// language switch.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class UILabel;
}

namespace game {

class LocalizationComp : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "LocalizationComp";

    // The key in use ("1504|确定").
    std::string LocalID;
    // Set on the template; "None" takes the label's own text as the key.
    std::string ID = "None";
    engine::Ref<engine::UILabel> text;

    void Awake() override;
    void OnDestroy() override;
    // "ID"
    void ReadFields(const engine::FieldReader& fields) override;

    void onLangChenged();
};

}  // namespace game
