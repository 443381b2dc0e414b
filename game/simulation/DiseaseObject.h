// The disease a patient carries and how far along its road through the
// departments the patient is; the departments read and advance the step.
#pragma once

namespace game {

class DiseaseObject {
public:
    virtual ~DiseaseObject() = default;

    virtual void InitComp(int diseaseID) = 0;
    virtual int GetDiseaseID() = 0;
    // Index into the disease row's `buildPath` and `time` lists.
    virtual int GetCurrPathIndex() = 0;
    virtual void SetCurrPathIndex(int pathIndex) = 0;
};

}  // namespace game
