// Settings: each switch stores the setting (which saves) and applies it.
#include "game/progression/SettingViewScript.h"

#include "engine/render/RenderQuality.h"
#include "game/core/EventManager.h"
#include "game/core/ProfilerRecord.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/ViewKit.h"

namespace game {

// Connects each button to a handler that takes a copy of the settings, changes one field, stores
// the copy and then updates the display and the part of the game concerned. No setting is kept in
// this object, so a handler always starts from what PlayerDataManager holds. Opening the page
// draws the three switches without applying them, but runs the language choice in full, which
// stores the setting and raises the language event again.
void SettingViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    btnBack = ViewKit::OnClick(root, "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    btnBGSound = ViewKit::OnClick(root, "Rows/Music/btnBGSound", [this] { ChangeBG(); });
    btnEffectSound = ViewKit::OnClick(root, "Rows/Effect/btnEffectSound", [this] { ChangeEffect(); });
    btnQuality = ViewKit::OnClick(root, "Rows/Quality/btnQuality", [this] { ChangeQuality(); });
    btnLanguage1 = ViewKit::OnClick(root, "Rows/Language/btnLanguage1", [this] { ChangeEN(); });
    btnLanguage2 = ViewKit::OnClick(root, "Rows/Language/btnLanguage2", [this] { ChangeCH(); });
    if (auto* record = ViewKit::Get<ProfilerRecord>(root, "BtnProfiler")) {
        // The click handler holds a Ref and not the bare pointer, so a press after the component
        // is gone finds null and does nothing.
        engine::Ref<ProfilerRecord> ref(record);
        ViewKit::OnClick(root, "BtnProfiler", [ref] {
            if (ProfilerRecord* r = ref.get()) r->ToggleRecord();
        });
    }
    // Without player data the buttons are wired, but no saved state is drawn.
    if (!PlayerDataManager::instance) return;

    const SettingInfo si = PlayerDataManager::GetSetting();
    ChangeFunOpenDisplay(btnBGSound.get(), si.enableBGSound);
    ChangeFunOpenDisplay(btnEffectSound.get(), si.enableEffectSound);
    ChangeFunOpenDisplay(btnQuality.get(), si.enableQuality);
    // the saved language again, as its button would: the buttons show it
    if (si.localizationType == LocalizationType::EN) ChangeEN();
    else ChangeCH();
}

void SettingViewScript::ChangeFunOpenDisplay(engine::UIButton* btn, bool isOpen) {
    if (!btn) return;
    // The two child nodes are opposites, so exactly one of them is meant to show at a time.
    ViewKit::Show(btn->gameObject(), "Open", isOpen);
    ViewKit::Show(btn->gameObject(), "Close", !isOpen);
}

void SettingViewScript::ChangeBG() {
    SettingInfo si = PlayerDataManager::GetSetting();
    si.enableBGSound = !si.enableBGSound;
    PlayerDataManager::SetSetting(si);
    ChangeFunOpenDisplay(btnBGSound.get(), si.enableBGSound);
    // Uses the same flipped copy that was stored, so the sound, the switch and the saved setting
    // agree.
    SoundManager::SetBGMEnable(si.enableBGSound);
}

void SettingViewScript::ChangeEffect() {
    SettingInfo si = PlayerDataManager::GetSetting();
    si.enableEffectSound = !si.enableEffectSound;
    PlayerDataManager::SetSetting(si);
    ChangeFunOpenDisplay(btnEffectSound.get(), si.enableEffectSound);
    SoundManager::SetEffectSoundEnable(si.enableEffectSound);
}

void SettingViewScript::ChangeQuality() {
    SettingInfo si = PlayerDataManager::GetSetting();
    si.enableQuality = !si.enableQuality;
    PlayerDataManager::SetSetting(si);
    ChangeFunOpenDisplay(btnQuality.get(), si.enableQuality);
    // Takes effect at once, so the change is seen while the page is still open.
    ApplyQuality(si.enableQuality);
}

void SettingViewScript::ApplyQuality(bool enable) {
    // the game camera's occlusion (and smoothed edges) follow the renderer's quality
    engine::RenderQuality::SetHigh(enable);
}

void SettingViewScript::ChangeEN() { ChangeLanguage(true); }

void SettingViewScript::ChangeCH() { ChangeLanguage(false); }

void SettingViewScript::ChangeLanguage(bool english) {
    SettingInfo si = PlayerDataManager::GetSetting();
    // Anything other than English is stored as CH, so the language has two possible values here.
    si.localizationType = english ? LocalizationType::EN : LocalizationType::CH;
    PlayerDataManager::SetSetting(si);
    // the language in use cannot be chosen again
    for (auto [btn, chosen] : {std::pair{btnLanguage1.get(), english}, std::pair{btnLanguage2.get(), !english}}) {
        if (!btn) continue;
        // Choosing English disables btnLanguage1 and frees btnLanguage2; choosing the other does
        // the reverse. The look is set along with the pressable state so that the two match.
        ViewKit::SetPressable(btn->gameObject(), !chosen);
        ViewKit::SetLook(btn->gameObject(), chosen ? engine::UIButton::State::Disabled : engine::UIButton::State::Normal);
    }
    // Raised last, after the setting is stored, so that a handler reading the setting finds the
    // new language. The information bar and the propaganda page redraw their texts on this event.
    EventManager::CallEvent(GameEventType::OnLanguageChanged);
}

}  // namespace game
