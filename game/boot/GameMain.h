// The boot object's behaviour: on the first frame it creates the managers
// that live for the whole process, in their fixed order, loads the tables
// and the save, and opens the loading view.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class GameMain : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "GameMain";
    static constexpr int kFrameRate = 30;

    // After every Awake of the boot scene, so the scene's GlobalProfile is
    // there before the first text is looked up.
    void Start() override;

    // Connects the core and data folders to each other (text lookup, the
    // settings the sound reads, the view calls the save makes).
    static void ConnectLayers();
};

}  // namespace game
