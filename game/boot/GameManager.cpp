// Set-up of the hospital scene.
#include "game/boot/GameManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "game/core/SoundManager.h"

namespace game {

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    SenceCamera = engine::Camera::main();

    // The scene managers, each attached to this object and initialised right
    // away, in this order: RedTreeManager, GuideManager, ActorManager,
    // DiseaseManager, BuildManager (departments, equipment, posted staff),
    // TimerManager, TaskManager. They join here as they are written.

    SoundManager::PlayBGM(std::vector<std::string>{"BGM1", "BGM2", "BGM3"});

    // Then: restore the staff in training and at rest, make the first spawn
    // attempt and set the spawn interval (with the hospital simulation).
}

}  // namespace game
