// A ward: a department of the ward area whose patients lie in beds, several
// at a time, with no doctor. It hands free beds to its patients in arrival
// order and sends the others to the queue slots or the waiting walk.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/ActionObject.h"
#include "game/data/OrderedMap.h"

namespace game {

struct DataLayoutBuild;

class BuildBFComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "BuildBFComp";
    // The first entries of a ward row's `equipment` are its bed types.
    static constexpr int kBedTypes = 4;

    int buildID = 0;
    // Stays empty: a ward has no doctor and does not listen for its staff.
    std::vector<int> staffUID;
    // Arrival order; the patients in beds come first.
    std::vector<int> patientsList;
    // Every known bed (equipment id) -> the patient given it, -1 when free.
    OrderedMap<int, int> BCPatients;
    // Queue slots, in the order of the row's `quenePos`.
    std::vector<engine::Ref<engine::Transform>> QueneList;

    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return buildID; }
    void OnHit() override;
    void OnDestroy() override;

    // A free bed, -1 when none: the last free one in the scan from the first
    // bed type to the fourth, so beds fill from the later types. Registers
    // every built bed it meets as free.
    int GetBCID();
    // Built beds of the ward.
    int GetBCNum() const;
    // Gives free beds to the first patients without one, and sends the rest
    // to the queue or the waiting walk.
    void PushCallPatient();

    void OnAddPatientToBuild(int pUID, int bUID);
    void OnBCCureFinish(int pUID, int bUID, int eUID);
    void OnBFBuildChanged(int id);

    // Position of a bed's type among a ward row's bed types, -1 when it is none of them.
    static int BedIndex(const DataLayoutBuild& row, int equipID);

private:
    int OccupiedBeds() const;
    // Moves the patients of beds that an upgrade replaced to the new beds.
    void HandOverReplacedBeds();
    // The queue slot or the waiting walk for the patient at list position `i`.
    void CallToWait(size_t i, int pUID);
};

}  // namespace game
