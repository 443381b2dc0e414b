// The level-up dialog: texts of the level reached and its new departments.
#include "game/buildings/HospitalUpViewScript.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/UIGrid.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/ViewKit.h"

namespace game {

// Fills the level-up dialog once, from the table row of the player's current hospital level, and
// afterwards only waits for the confirm button. The level is read from the player's data and not
// from the arguments, so it must already be raised when the dialog opens. The button is bound
// first, which lets the dialog be closed even when the level has no row.
void HospitalUpViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    ViewKit::OnClick(root, "BtnConfirm", [] { UIManager::RemoveView(kViewName); });
    SoundManager::PlayEffectSound(kLevelUpSound);

    const int level = PlayerDataManager::GetHospitalLevel();
    const DataLayoutHospital* row = GameDataManager::hospital.find(level);
    if (!row) {
        engine::Debug::LogWarning("HospitalUpView: no row for hospital level " + std::to_string(level));
        ViewKit::Show(root, "UnlockTitle", false);
        return;
    }
    ViewKit::SetKey(root, "HospitalName", row->name);
    ViewKit::SetKey(root, "Tips", row->upTips);

    auto* grid = ViewKit::Get<engine::UIGrid>(root, "Grid");
    int shown = 0;
    for (int id : row->unlockBuild) {
        const DataLayoutBuild* build = GameDataManager::build.find(id);
        // Ids without a table row are passed over, and shown counts just the items really created,
        // so the unlock heading never stands above an empty grid.
        if (!build || !grid) continue;
        engine::GameObject* item = ViewKit::Spawn(kBuildItem, grid->transform(), "Build" + std::to_string(id));
        if (!item) continue;
        ViewKit::SetIcon(item, "Icon", build->icon);
        ViewKit::SetKey(item, "Name", build->name);
        ++shown;
    }
    if (grid) grid->Reposition();
    // a level that unlocks nothing shows only its tips
    ViewKit::Show(root, "UnlockTitle", shown > 0);
}

}  // namespace game
