// Classes of the core folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/core/ButtonClickSound.h"
#include "game/core/ButtonPress.h"
#include "game/core/DisableInputViewScript.h"
#include "game/core/EffectManager.h"
#include "game/core/EventManager.h"
#include "game/core/FPSViewScript.h"
#include "game/core/FXAutoDestroy.h"
#include "game/core/FXTopOnUI.h"
#include "game/core/FXTrigger.h"
#include "game/core/FloatTipsViewScript.h"
#include "game/core/LocalizationComp.h"
#include "game/core/LocalizationTextureComp.h"
#include "game/core/MessageViewScript.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/ProfilerRecord.h"
#include "game/core/RedPointComp.h"
#include "game/core/RedTreeManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TipsViewScript.h"
#include "game/core/UIManager.h"

namespace game {

// Enters the core folder's component classes in the engine's ComponentRegistry, each under its own
// kClassName, so that data can refer to them by that name. It only registers them: no component is
// created and no manager is initialised here.
void RegisterCoreClasses() {
    // The type and the name are given separately, and a line pairing one class with another's
    // kClassName would still compile, so both halves must name the same class. Changing a
    // kClassName also changes the name that data has to use.
    engine::ComponentRegistry::Register<EventManager>(EventManager::kClassName);
    engine::ComponentRegistry::Register<SoundManager>(SoundManager::kClassName);
    engine::ComponentRegistry::Register<UIManager>(UIManager::kClassName);
    engine::ComponentRegistry::Register<PlayerInputManager>(PlayerInputManager::kClassName);
    engine::ComponentRegistry::Register<LocalizationComp>(LocalizationComp::kClassName);
    engine::ComponentRegistry::Register<LocalizationTextureComp>(LocalizationTextureComp::kClassName);
    engine::ComponentRegistry::Register<TipsViewScript>(TipsViewScript::kClassName);
    engine::ComponentRegistry::Register<MessageViewScript>(MessageViewScript::kClassName);
    engine::ComponentRegistry::Register<FloatTipsViewScript>(FloatTipsViewScript::kClassName);
    engine::ComponentRegistry::Register<DisableInputViewScript>(DisableInputViewScript::kClassName);
    engine::ComponentRegistry::Register<FPSViewScript>(FPSViewScript::kClassName);
    engine::ComponentRegistry::Register<RedTreeManager>(RedTreeManager::kClassName);
    // A dot placed by data gets its node name through ReadFields, whereas one added in code gets
    // it from RedPointComp::Attach.
    engine::ComponentRegistry::Register<RedPointComp>(RedPointComp::kClassName);
    engine::ComponentRegistry::Register<ProfilerRecord>(ProfilerRecord::kClassName);
    engine::ComponentRegistry::Register<EffectManager>(EffectManager::kClassName);
    engine::ComponentRegistry::Register<FXAutoDestroy>(FXAutoDestroy::kClassName);
    engine::ComponentRegistry::Register<FXTopOnUI>(FXTopOnUI::kClassName);
    engine::ComponentRegistry::Register<FXTrigger>(FXTrigger::kClassName);
    engine::ComponentRegistry::Register<ButtonClickSound>(ButtonClickSound::kClassName);
    // A further class needs its header included above as well as a line here, because reading
    // kClassName requires the full class definition.
    engine::ComponentRegistry::Register<ButtonPress>(ButtonPress::kClassName);
}

}  // namespace game
