// The enlarged head of disease 1005.
#include "game/simulation/Disease1005Comp.h"

namespace game {

// Start stores the head's own scale, LateUpdate reapplies 1.5 times that stored scale rather than
// the current one so it never compounds, and OnDiseaseDestroyed restores it.
void Disease1005Comp::Start() {
    headBone = PatientNode("head");
    if (engine::Transform* head = headBone.get()) headScale_ = head->localScale();
}

void Disease1005Comp::LateUpdate() {
    if (engine::Transform* head = headBone.get()) head->SetLocalScale(headScale_ * kHeadScale);
}

void Disease1005Comp::OnDiseaseDestroyed() {
    if (engine::Transform* head = headBone.get()) head->SetLocalScale(headScale_);
}

}  // namespace game
