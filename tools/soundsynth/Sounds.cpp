// The table of sounds.
#include "tools/soundsynth/Sounds.h"

namespace synth {

const std::vector<SoundInfo>& AllSounds() {
    static const std::vector<SoundInfo> kSounds = {
        {"BGM1", true, MakeBGM1},                  // morning rounds: bright, 96 BPM
        {"BGM2", true, MakeBGM2},                  // quiet ward: calm, 80 BPM
        {"BGM3", true, MakeBGM3},                  // busy day: bouncy, 128 BPM
        {"effect_click", false, MakeClick},        // any button
        {"effect_pick_coin", false, MakePickCoin}, // a coin collected
        {"effect_popup", false, MakePopup},        // a panel opens
        {"effect_notify", false, MakeNotify},      // a patient arrives, a task is done
        {"effect_levelup", false, MakeLevelUp},    // level, reputation or reward
        {"effect_error", false, MakeError},        // not enough coins, not allowed
        {"effect_build", false, MakeBuild},        // a room or machine is placed
        {"effect_cure", false, MakeCure},          // a patient is cured
        {"effect_card", false, MakeCardTurn},      // a hiring card turns over
    };
    return kSounds;
}

const SoundInfo* FindSound(const std::string& name) {
    for (auto& s : AllSounds())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace synth
