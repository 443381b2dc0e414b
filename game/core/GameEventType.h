// Ids of the events raised through EventManager, with the arguments each one
// carries. Handlers must take exactly these types, in this order.
#pragma once

#include <cstdint>

namespace game {

// Argument lists below; "point" is an engine::Transform* (the queue spot a
// patient walks to), never a GameObject*: a raise passing a GameObject* would
// match no handler.
enum class GameEventType : int32_t {
    CoinChanged = 1,            // (int new coin total, int change)
    ExpChanged = 2,             // (int new reputation total, int change)
    GemChanged = 3,             // (int new gem total, int change)
    HospitalLevelChanged = 4,   // no raiser, no binder
    PlayerInfoChanged = 5,      // () after every save write
    BuildInfoChanges = 6,       // (int building id)

    AddPatientToBuild = 100,     // (int patient id, int building id)
    CallPatientToCure = 101,     // (int patient id, int building id)
    CallPatientToQuene = 102,    // (int patient id, engine::Transform* point)
    CallPatientToRest = 103,     // (int patient id)
    PatientReachCurePoint = 104, // (int patient id, int building id)
    PatientGoBack = 105,         // (int patient id)
    AddStaffToBuild = 106,       // (std::vector<int> staff ids, int building id)
    PatientCureSucceed = 107,    // (int patient id)
    CallPatientToBC = 108,       // (int patient id, int building id, int bed equipment id)
    PatientReachBC = 109,        // (int patient id, int building id, int bed equipment id)
    CallBCCureFinish = 110,      // (int patient id, int building id, int equipment id)

    OnStaffChanged = 150,        // (int building id)
    OnNurseChanged = 151,        // ()
    OnStaffExpChange = 152,      // ()
    OnTrainStaffChanged = 153,   // ()
    TipsCoinAdd = 154,           // (int amount)
    TipsGemAdd = 155,            // (int amount)

    OnLanguageChanged = 200,     // ()

    OnRedChanged = 250,          // ()
};

static_assert(sizeof(GameEventType) == 4, "event ids are 32-bit");

// The enumerator's name ("CoinChanged"), or "" for a number that is no event; for log lines.
inline const char* GameEventTypeName(GameEventType e) {
    switch (e) {
        case GameEventType::CoinChanged: return "CoinChanged";
        case GameEventType::ExpChanged: return "ExpChanged";
        case GameEventType::GemChanged: return "GemChanged";
        case GameEventType::HospitalLevelChanged: return "HospitalLevelChanged";
        case GameEventType::PlayerInfoChanged: return "PlayerInfoChanged";
        case GameEventType::BuildInfoChanges: return "BuildInfoChanges";
        case GameEventType::AddPatientToBuild: return "AddPatientToBuild";
        case GameEventType::CallPatientToCure: return "CallPatientToCure";
        case GameEventType::CallPatientToQuene: return "CallPatientToQuene";
        case GameEventType::CallPatientToRest: return "CallPatientToRest";
        case GameEventType::PatientReachCurePoint: return "PatientReachCurePoint";
        case GameEventType::PatientGoBack: return "PatientGoBack";
        case GameEventType::AddStaffToBuild: return "AddStaffToBuild";
        case GameEventType::PatientCureSucceed: return "PatientCureSucceed";
        case GameEventType::CallPatientToBC: return "CallPatientToBC";
        case GameEventType::PatientReachBC: return "PatientReachBC";
        case GameEventType::CallBCCureFinish: return "CallBCCureFinish";
        case GameEventType::OnStaffChanged: return "OnStaffChanged";
        case GameEventType::OnNurseChanged: return "OnNurseChanged";
        case GameEventType::OnStaffExpChange: return "OnStaffExpChange";
        case GameEventType::OnTrainStaffChanged: return "OnTrainStaffChanged";
        case GameEventType::TipsCoinAdd: return "TipsCoinAdd";
        case GameEventType::TipsGemAdd: return "TipsGemAdd";
        case GameEventType::OnLanguageChanged: return "OnLanguageChanged";
        case GameEventType::OnRedChanged: return "OnRedChanged";
    }
    return "";
}

}  // namespace game
