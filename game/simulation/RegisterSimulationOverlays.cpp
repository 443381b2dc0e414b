// Classes of the coins, the investors and the world overlays that tables,
// templates and the view manager name; plugs the big piles' top-up.
#include "engine/scene/ComponentRegistry.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/CoinZhiShiViewScript.h"
#include "game/simulation/InvestorSpawner.h"
#include "game/simulation/Progress3DViewScript.h"
#include "game/simulation/SimulationLinks.h"
#include "game/simulation/TalkViewScript.h"
#include "game/simulation/TouZhiComp.h"
#include "game/simulation/TouZhiZhe.h"

namespace game {

void RegisterSimulationOverlayClasses() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CoinComp>(CoinComp::kClassName);
    ComponentRegistry::Register<TouZhiComp>(TouZhiComp::kClassName);
    ComponentRegistry::Register<TouZhiZhe>(TouZhiZhe::kClassName);
    ComponentRegistry::Register<InvestorSpawner>(InvestorSpawner::kClassName);
    ComponentRegistry::Register<CoinZhiShiViewScript>(CoinZhiShiViewScript::kClassName);
    ComponentRegistry::Register<Progress3DViewScript>(Progress3DViewScript::kClassName);
    ComponentRegistry::Register<TalkViewScript>(TalkViewScript::kClassName);
    SimulationLinks::addCoinMoney = &CoinComp::AddMoney;
}

}  // namespace game
