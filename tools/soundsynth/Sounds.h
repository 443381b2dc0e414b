// Every sound the synthesiser can make, by the name the game loads it by
// ("Sound/BGM1" is BGM1). assets/Sound/sounds.txt lists those the build writes.
#pragma once

#include <string>
#include <vector>

#include "tools/soundsynth/Synth.h"

namespace synth {

struct SoundInfo {
    std::string name;
    bool music;  // loops: rendered into a wrapping buffer
    Buffer (*make)();
};

const std::vector<SoundInfo>& AllSounds();
const SoundInfo* FindSound(const std::string& name);

// Music (Music.cpp) and effects (Effects.cpp).
Buffer MakeBGM1();
Buffer MakeBGM2();
Buffer MakeBGM3();
Buffer MakeClick();
Buffer MakePickCoin();
Buffer MakePopup();
Buffer MakeNotify();
Buffer MakeLevelUp();
Buffer MakeError();
Buffer MakeBuild();
Buffer MakeCure();
Buffer MakeCardTurn();

}  // namespace synth
