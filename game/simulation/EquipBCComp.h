// A ward bed: when its patient lies down it runs the cure for the patient's
// step, then drops the fee as coins, sends the patient on and tells the ward
// that the bed is free again.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "game/core/ActionObject.h"

namespace engine {
class GameObject;
}

namespace game {

class EquipBCComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "EquipBCComp";
    // Metres above the patient where the progress icon floats, and its scale.
    static constexpr float kProgressHeight = 2.8f;
    static constexpr float kProgressScale = 2.f;

    int id = 0;  // the bed's equipment id
    int buildID = 0;  // its ward
    int currPatientUID = -1;

    // (bed equipment id, ward id)
    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return id; }
    void OnHit() override {}
    void OnDestroy() override;

    void OnPatientReachBC(int pUID, int bUID, int eUID);
    // Seconds of the patient's current step; no staff shortens a bed cure.
    static float CalCureTime(int buildID, int pUID);
    void AddMoney();
    // As a department's next step; see the source for a ward after a ward.
    static int GetNextPath(int patientUID);
    void CureFinished();

    bool Curing() const { return curing_; }
    // An upgrade replaces a bed while its patient lies in it: the new bed
    // carries on with the seconds the old one had left, and the old one
    // stops without paying.
    float RemainingCure() const;
    void StopCure() { curing_ = false; }
    void TakeOverCure(int pUID, float seconds);

private:
    engine::Routine BedCure(float seconds, bool showProgress);
    engine::GameObject* Ward() const;
    // Position of this bed's type among the ward's bed types, -1 when unknown.
    int BedIndex() const;

    bool curing_ = false;
    float cureEnd_ = 0.f;  // game time at which the running cure ends
};

}  // namespace game
