// The scene's tuning values and the localisation switch the text lookup reads.
#include "game/data/GlobalProfile.h"

#include "engine/scene/FieldReader.h"
#include "game/data/Util.h"

namespace game {

// Gives the game static access to the scene's tuning values. The constructor registers the
// component as `instance` and hands Util a callback for the localisation switch; ReadFields then
// replaces the defaults with the scene's values. The YY_ getters read through `instance`, or
// answer with the defaults when it is null.
GlobalProfile::GlobalProfile() {
    instance = this;
    // the text lookup lives in the data folder and asks the scene's switch through this
    Util::enableLocalization = [] { return YY_enableLocalization(); };
}

GlobalProfile::~GlobalProfile() {
    // With two components the newer one holds both pointers, so destroying the older must leave
    // them alone.
    if (instance != this) return;
    instance = nullptr;
    Util::enableLocalization = nullptr;
}

void GlobalProfile::ReadFields(const engine::FieldReader& f) {
    f.Read("enableLocalization", enableLocalization);
    f.Read("spawnClientPoint", spawnClientPoint);
    f.Read("spawnPatientBaseTime", spawnPatientBaseTime);
    f.Read("patientSpeed", patientSpeed);
    f.Read("YiYuanMaxCount", YiYuanMaxCount);
    f.Read("QianTaiMaxCount", QianTaiMaxCount);
    f.Read("EndureMaxTime", EndureMaxTime);
    f.Read("SpawnDiseaseID", SpawnDiseaseID);
}

bool GlobalProfile::YY_enableLocalization() { return instance ? instance->enableLocalization : false; }

const std::vector<engine::Vector3>& GlobalProfile::YY_spawnClientPoint() {
    // The getter returns a reference, so the empty fallback has to outlive the call.
    static const std::vector<engine::Vector3> none;
    return instance ? instance->spawnClientPoint : none;
}

float GlobalProfile::YY_spawnPatientBaseTime() { return instance ? instance->spawnPatientBaseTime : 0.f; }

float GlobalProfile::YY_patientSpeed() { return instance ? instance->patientSpeed : 0.f; }

int GlobalProfile::YY_YiYuanMaxCount() { return instance ? instance->YiYuanMaxCount : kYiYuanMaxCount; }

int GlobalProfile::YY_QianTaiMaxCount() { return instance ? instance->QianTaiMaxCount : kQianTaiMaxCount; }

float GlobalProfile::YY_EndureMaxTime() { return (float)(instance ? instance->EndureMaxTime : kEndureMaxTime); }

int GlobalProfile::YY_SpawnDiseaseID() { return instance ? instance->SpawnDiseaseID : kRandomDisease; }

}  // namespace game
