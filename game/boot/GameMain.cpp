// The boot sequence.
#include "game/boot/GameMain.h"

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"

namespace game {

// Brings the game up: wires the layers together, loads the data, adds the managers and opens the
// first view. ConnectLayers fills in function links through which lower layers reach the data and
// view managers without naming them. Start calls it first, so the links are in place before any
// manager is initialised. After that the order is design tables, player data, remaining managers,
// language override, first view.
void GameMain::ConnectLayers() {
    CoreLinks::getLocalString = [](const std::string& s) { return Util::GetLocalString(s); };
    CoreLinks::localizationType = [] {
        // The instance is looked up on each call, not when the link is set, because the links are
        // made before the player data is loaded. Until it exists the answer is a default:
        // kLanguageCH here, and sound on in the two links below.
        return PlayerDataManager::instance ? (int)PlayerDataManager::instance->setting.localizationType
                                           : CoreLinks::kLanguageCH;
    };
    CoreLinks::enableBGSound = [] {
        return PlayerDataManager::instance ? PlayerDataManager::instance->setting.enableBGSound : true;
    };
    CoreLinks::enableEffectSound = [] {
        return PlayerDataManager::instance ? PlayerDataManager::instance->setting.enableEffectSound : true;
    };
    CoreLinks::redTreeTable = [] {
        std::vector<RedTreeRow> rows;
        // The rows are copied into a new vector, so the caller can keep or change its list without
        // touching redTree.
        for (const auto& [name, row] : GameDataManager::redTree) rows.push_back({row.name, row.type, row.childs, row.parent});
        return rows;
    };
    CoreLinks::addFinishedRedPoint = [](const std::string& name) {
        if (PlayerDataManager::instance) PlayerDataManager::AddRedToFinishedRedPoints(name);
    };
    PlayerDataManager::links.removeAllView = [] { UIManager::RemoveAllView(); };
    PlayerDataManager::links.addView = [](const std::string& name) { UIManager::AddView(name); };
}

void GameMain::Start() {
    engine::Application::SetTargetFrameRate(kFrameRate);
    // Applied to the root of the hierarchy this object belongs to, which also holds the managers
    // added below.
    engine::DontDestroyOnLoad(transform()->root()->gameObject());
    ConnectLayers();

    gameObject()->AddComponent<GameDataManager>()->InitManager();
    if (!GameDataManager::LoadGameData()) {
        // the table loader has named the file and the reason
        engine::Debug::LogError("start-up stopped: the design tables could not be loaded");
        if (auto* app = engine::Application::instance()) app->Quit(1);
        // Returning here keeps player data, the other managers and the first view from starting
        // without their tables. The exit code is 1.
        return;
    }
    PlayerDataManager::LoadData();
    gameObject()->AddComponent<EventManager>()->InitManager();
    gameObject()->AddComponent<SoundManager>()->InitManager();
    gameObject()->AddComponent<UIManager>()->InitManager();
    gameObject()->AddComponent<PlayerInputManager>()->InitManager();

    // --lang: the run's language, kept with the next save
    if (auto* app = engine::Application::instance(); app && PlayerDataManager::instance) {
        // Comes after LoadData, so the option overrides the loaded setting, and before the first
        // view opens. Any value other than "en" or "ch" leaves the setting alone.
        const std::string& lang = app->options().lang;
        if (lang == "en") PlayerDataManager::instance->setting.localizationType = LocalizationType::EN;
        else if (lang == "ch") PlayerDataManager::instance->setting.localizationType = LocalizationType::CH;
    }

    UIManager::AddView("LoadingView");
}

}  // namespace game
