// "This is a <name>", with one button that closes the message.
#include "game/simulation/SubBuildComp.h"

#include <string>

#include "game/core/UIManager.h"
#include "game/core/ViewObject.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"

namespace game {

// Splits the building id into its level and type parts at set-up, and on a tap looks up the name
// and opens a message whose button removes it.
void SubBuildComp::InitComp(int UniqueneID, int ID) {
    (void)UniqueneID;
    buildID = ID;
    buildLevel = Util::GetLevelByID(ID);
    buildLevelID = Util::GetTypeIDByID(ID);
}

void SubBuildComp::OnHit() {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    // An id without a table row still opens the message, with no name after the prefix.
    const std::string name = row ? Util::GetLocalString(row->name) : std::string();
    ViewAction close = [] { UIManager::RemoveView("MessageView"); };
    UIManager::AddView("MessageView", ViewArgs{std::string("这是一个") + name, std::string("确定"), close});
}

}  // namespace game
