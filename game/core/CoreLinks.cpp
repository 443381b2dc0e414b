// Fallbacks of the core folder's links to the data folder.
#include "game/core/CoreLinks.h"

namespace game {

// Each getter calls its plugged function when there is one and otherwise gives a fixed default.
// The test comes first because calling an empty std::function throws.
std::string CoreLinks::GetLocalString(const std::string& str) { return getLocalString ? getLocalString(str) : str; }

int CoreLinks::GetLocalizationType() { return localizationType ? localizationType() : kLanguageCH; }

bool CoreLinks::GetEnableBGSound() { return enableBGSound ? enableBGSound() : true; }

bool CoreLinks::GetEnableEffectSound() { return enableEffectSound ? enableEffectSound() : true; }

std::vector<RedTreeRow> CoreLinks::GetRedTreeTable() { return redTreeTable ? redTreeTable() : std::vector<RedTreeRow>{}; }

void CoreLinks::AddFinishedRedPoint(const std::string& name) {
    // Unplugged, the name is dropped, not queued for a later plug.
    if (addFinishedRedPoint) addFinishedRedPoint(name);
}

void CoreLinks::Reset() {
    // Assigning nullptr empties the function, which puts its getter back on the default.
    getLocalString = nullptr;
    localizationType = nullptr;
    enableBGSound = nullptr;
    enableEffectSound = nullptr;
    redTreeTable = nullptr;
    addFinishedRedPoint = nullptr;
}

}  // namespace game
