// The manager of the 3D hospital scene, attached to the boot object by the
// loading view once "GameScene" has loaded: it creates the scene-level
// managers, brings back resting and training staff, starts the music and
// spawns patients at the reception desk at a steady interval.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ManagerObject.h"

namespace engine {
class Camera;
}

namespace game {

class GameManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "GameManager";
    // Every patient enters through the reception desk; trainees walk in the training room.
    static constexpr int kReceptionDesk = 1;
    static constexpr int kTrainingRoom = 10;

    static inline GameManager* instance = nullptr;
    // The scene's main camera, taken by InitManager.
    static inline engine::Ref<engine::Camera> SenceCamera;
    // Patients in the scene that still carry a disease; the disease
    // components keep it through SimulationLinks::addPatientCount.
    static inline int patientCounts = 0;

    // Divisor of the spawn interval; nothing changes it.
    float spawnSpeed = 1.f;
    // Spawn interval in seconds before the division by spawnSpeed.
    float needTime = 1.f;
    // Seconds since the last spawn attempt.
    float timer = 0.f;
    int spawnAttempts = 0;  // times the spawn timer ran out (a patient made or not), for tools

    ~GameManager() override;

    void InitManager() override;
    void Update() override;

    // One spawn attempt at a random spawn point.
    void SpawnPatient();
    // One spawn attempt at `pos`; the new patient, or null when none was made.
    engine::GameObject* SpawnPatientByGuide(engine::Vector3 pos);

    // The id of the first saved building whose id / 1000 is `levelID`, or -1.
    static int GetBuildUIDBylevelID(int levelID);

    // 1 + the running campaign's `addClient`; 1 with no campaign.
    static float PropagandaFactor();

private:
    // The attempt itself; `pos` null picks a random spawn point.
    engine::GameObject* TrySpawn(const engine::Vector3* pos);
    // The timer's reads and writes of the save and the red dots.
    static void PlugTimer();
    void RestoreTraining();
    void RestoreRest();

    bool initialised_ = false;
};

}  // namespace game
