// The disease component every patient carries: its disease and the current
// step of the disease's road. It keeps GameManager's count of diseased
// patients in step (through SimulationLinks), and is the base of the diseases
// that change a patient's look.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/simulation/DiseaseObject.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class DiseaseComp : public engine::Behaviour, public DiseaseObject {
public:
    static constexpr const char* kClassName = "DiseaseComp";

    // A body part's renderer ("head", "body") and the materials it drew with
    // before a disease changed its look.
    struct PartLook {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> materials;
    };

    int diseaseID = 0;
    int currPathIndex = 0;

    // Sets the disease, starts at step 0 and counts the patient in.
    void InitComp(int did) override;
    int GetDiseaseID() override { return diseaseID; }
    int GetCurrPathIndex() override { return currPathIndex; }
    void SetCurrPathIndex(int pathIndex) override { currPathIndex = pathIndex; }

    // Cured (the component alone goes) or gone home (the whole patient goes):
    // the patient is counted out, then the disease's own clean-up runs.
    void OnDestroy() final;

protected:
    // Each disease's own clean-up when the component goes.
    virtual void OnDiseaseDestroyed() {}

    // A named node of the patient's model, or null.
    engine::Transform* PatientNode(std::string_view name) const;
    // Makes `fxPath` under the patient's "FXPointTop"; `point` receives that node.
    engine::Ref<engine::GameObject> MakeTopEffect(std::string_view fxPath, engine::Ref<engine::Transform>& point);
    static void DestroyEffect(engine::Ref<engine::GameObject>& fx);

    // The look of the patient's node `name`, to give back later.
    PartLook RememberLook(std::string_view name) const;
    static void RestoreLook(const PartLook& look);

private:
    bool counted_ = false;  // InitComp ran, so destruction counts the patient out
};

}  // namespace game
