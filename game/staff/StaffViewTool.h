// What the level-up, star-up and training views share: a staff member's
// table row, its card on a list item, the list of free staff, spending a
// member as material, and the training room's level.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/data/DataLayouts.h"
#include "game/data/PlayerInfo.h"

namespace game {

class StaffViewTool {
public:
    using ButtonList = std::vector<std::pair<engine::Ref<engine::UIButton>, int>>;

    static constexpr const char* kItemTemplate = "UI/Items/StaffMaterialItem";
    static constexpr const char* kStarTemplate = "UI/Items/StarMarker";
    static constexpr int kTrainingRoom = 10;
    static constexpr int kTrainEquipType = 500;

    static const DataLayoutStaff* Row(int staffId);
    // "Lv" and the level of a staff row id.
    static std::string LevelText(int staffId);
    // exp ÷ the row's exp, kept within [0, 1] (a row that needs nothing shows full).
    static float ExpFill(int exp, int staffId);
    static void SetFill(engine::GameObject* root, const std::string& path, float fill);

    // Free: off duty and attached to no doctor.
    static bool IsFree(const StaffInfo& si);
    // Free staff in save order, leaving out the uids in `except`.
    static std::vector<int> FreeStaff(const std::vector<int>& except);

    // Fills `grid` with one card per uid (picture, title, level, bar); a press
    // calls `onPress` with the pressed button. The buttons with their uids.
    static ButtonList FillList(engine::GameObject* grid, const std::vector<int>& uids,
                               const std::function<void(engine::UIButton*)>& onPress);
    // Picture, title, level and bar of a card or an info panel under `root`.
    static void ShowCard(engine::GameObject* root, const StaffInfo& si, const std::string& barPath);
    static void ShowSelect(engine::UIButton* button, bool on);
    // The material list of the level-up and star-up views under `view`: the
    // free staff but `except`, the still listed ones of `selected` kept chosen
    // (a redraw keeps the player's picks); the "Empty" note when there is none.
    static ButtonList FillMaterials(engine::GameObject* view, const std::vector<int>& except, ButtonList& selected,
                                    const std::function<void(engine::UIButton*)>& onPress);
    // A press on a material card: a chosen card is let go, another is chosen
    // while fewer than `most` are.
    static void ToggleMaterial(ButtonList& all, ButtonList& selected, engine::UIButton* pressed, int most);
    // The entry of `pressed` in `list`, or list.end().
    static ButtonList::iterator Find(ButtonList& list, const engine::UIButton* pressed);
    // Integer argument `i` of a view, or `fallback`.
    static int ArgInt(const std::vector<std::any>& args, size_t i, int fallback);
    // Fills a grid with `count` star markers.
    static void ShowStars(engine::GameObject* grid, int count);
    // What the two material views set up alike: the close cross closes view
    // `viewName`, `button` runs `action`, a language switch runs `redraw`
    // (bound to `owner`, which unbinds it when destroyed), and `redraw` runs once now.
    static void SetUpMaterialView(engine::Behaviour* owner, const char* viewName, const char* button,
                                  std::function<void()> action, const std::function<void()>& redraw);

    // Spends a free member as material: its nurses go off duty with no
    // doctor, its figure leaves, its record is removed. False (nothing done)
    // when it is no longer free or is `keep` (the member being improved).
    static bool SpendMaterial(int uid, int keep);

    // The level of department 10's training equipment (type 500), 0 without one.
    static int GetTrainLevel();
};

}  // namespace game
