// Puts the hospital's departments into the scene and keeps them in step with
// the save: the locked, unlocked or built model, the built department's
// behaviour, its equipment and the actors of the staff posted there. Also the
// per-area list of built departments that patients can be sent to, and the
// completion of a department shown on its floor.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "game/core/ManagerObject.h"
#include "game/data/OrderedMap.h"

namespace game {

class BuildManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "BuildManager";
    // Played where equipment appears and, with the _01 variant, where a department is finished.
    static constexpr const char* kBuildEffect = "FX/D3/fx_jianzao";
    static constexpr const char* kBuiltEffect = "FX/D3/fx_jianzao_01";
    // What an equipment preview is drawn with.
    static constexpr const char* kPreviewMaterial = "Mat/YuLan";

    static inline BuildManager* instance = nullptr;

    // Models and equipment models by path; a path that loads nothing is kept
    // as null so that it is not looked up again.
    std::unordered_map<std::string, std::shared_ptr<engine::Template>> resObjs;
    // The object on show for each department.
    std::map<int, engine::Ref<engine::GameObject>> builds;
    // Equipment objects of each built department, by equipment id, in the
    // order they were made (an upgrade replaces the first of the same type).
    std::map<int, OrderedMap<int, engine::Ref<engine::GameObject>>> equips;
    // Built departments of each area, in the order they were built: where patients can be sent.
    std::map<int, std::vector<int>> areaBuilds;
    // Staff whose actors have been made at each department.
    std::map<int, std::vector<int>> staffs;

    ~BuildManager() override;

    // Builds the whole hospital from the save, then re-checks the area red
    // dots on every PlayerInfoChanged. Also plugs the level-up's scene
    // refreshes into PlayerDataManager.
    void InitManager() override;

    // (Re)makes the department's model for its current state. A built one
    // gets its behaviour and joins its area's list.
    void UpdateBuilding(int buildID);
    // Makes the equipment that the save lists and the scene lacks; an
    // upgraded piece replaces the lower level of its type. `showEffect` plays
    // the construction effect on each new piece.
    void UpdateEquipment(int buildID, bool showEffect);
    // Makes the actors of newly posted staff (and their nurses), removes the
    // actors of staff no longer posted, then raises AddStaffToBuild.
    // A figure just made at its spot in department `buildID` starts at the room's
    // door instead and walks there; nothing happens in a room without a door.
    void WalkIn(engine::GameObject* figure, int buildID, engine::Transform* spot);
    // `walkIn`: the newly posted figures come in at the department's door and
    // walk to their posts (a player's posting); otherwise they stand there at once.
    void UpdateWorkingStaff(int buildID, bool walkIn = false);

    // Completion of a department from its equipment: every level up to the
    // installed one counts its reputation, divided by the row's
    // `reputationTotal`, rounded to two decimals (halves to even). 0 when the
    // department or its row is unknown. Reads only the save and the tables.
    static float CalFinishProgress(int buildID);
    // Shows the completion band's material as the second material of the
    // department's floor parts.
    void UpdateFloorMat(int buildID, float FinishProgress);
    // Index into `floorMaterials` (n entries) for a completion: 0 at zero,
    // k for ((k-1)/n, k/n], the last for everything above (n-2)/n. -1 when n is 0.
    static int FloorMaterialIndex(float FinishProgress, int n);

    // After `time` seconds, shows the department as newly built (the
    // construction view waits 2 s).
    void WaitUpdateBuild(int bid, float time);
    engine::Routine WaitSpawnBuild(int bid, float time);
    // The node of a department's model where posted staff come in.
    static constexpr const char* kDoorNode = "DoorMat";

    // A preview of equipment `eid` at its place in department `bid`, drawn
    // with the preview material; null when the department is not built, the
    // model does not load or the place is missing. The caller destroys it.
    engine::GameObject* CreatePreEquips(int bid, int eid);

    // Lights "Area.<area>" for every department that can be constructed now,
    // unless the player dismissed that dot.
    void PushCheckNewUnlock();

    void AddToPostMap(int buildID);
    void RemoveFormPostMap(int buildID);

    // The department's object on show, or null.
    engine::GameObject* GetBuild(int buildID) const;

private:
    std::shared_ptr<engine::Template> LoadModel(const std::string& path);
    engine::GameObject* MakeEquipment(int buildID, int equipID, bool showEffect);
    // Makes staff member `index` of the department at its post, with its nurses.
    void PostStaff(int buildID, engine::GameObject* build, int index, int uniqueneID, bool walkIn = false);
    // The walk itself.
    engine::Routine WalkToPost(engine::Ref<engine::GameObject> figure, engine::Vector3 door,
                               engine::Ref<engine::Transform> post);
    // Removes the actor of a staff member and of its nurses.
    static void RemoveStaffActors(int uniqueneID);
};

}  // namespace game
