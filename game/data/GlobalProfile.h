// Tuning values the designers set on the boot scene (spawn points, patient
// speed, the localisation switch, the hospital's limits), read everywhere
// through the static YY_ properties.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GlobalProfile : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "GlobalProfile";

    // The component that exists; set as it is made. With none, the
    // properties answer with the values a fresh component has.
    static inline GlobalProfile* instance = nullptr;

    // What a fresh component holds before the scene's values are applied.
    static constexpr int kYiYuanMaxCount = 50;
    static constexpr int kQianTaiMaxCount = 4;
    static constexpr int kEndureMaxTime = 40;
    static constexpr int kRandomDisease = -1;

    bool enableLocalization = false;
    std::vector<engine::Vector3> spawnClientPoint;
    float spawnPatientBaseTime = 0.f;
    float patientSpeed = 0.f;
    // Most patients with a disease in the hospital, and in the reception queue.
    int YiYuanMaxCount = kYiYuanMaxCount;
    int QianTaiMaxCount = kQianTaiMaxCount;
    // Seconds; a patient's patience is a random factor times this.
    int EndureMaxTime = kEndureMaxTime;
    // kRandomDisease: each new patient takes a random unlocked disease; else this disease.
    int SpawnDiseaseID = kRandomDisease;

    GlobalProfile();
    ~GlobalProfile() override;

    static bool YY_enableLocalization();
    static const std::vector<engine::Vector3>& YY_spawnClientPoint();
    static float YY_spawnPatientBaseTime();
    static float YY_patientSpeed();
    static int YY_YiYuanMaxCount();
    static int YY_QianTaiMaxCount();
    static float YY_EndureMaxTime();
    static int YY_SpawnDiseaseID();

    // The field names above.
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace game
