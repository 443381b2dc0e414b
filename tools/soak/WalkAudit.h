// Watches where the walks of a running hospital end, for the soak tool and the
// tests: how far from its point each patient stood when it reported reaching a
// cure point or a bed, where each patient left the hospital, and how far the
// working doctors stand from their posts.
#pragma once

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DoctorComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SceneTool.h"
#include "game/simulation/TrainStaffComp.h"

namespace sim_harness {

struct WalkFigures {
    // Cure-point and bed arrivals, those farther than 1 m and 3 m from their point.
    int arrivals = 0, arrivalsFar = 0, arrivalsVeryFar = 0;
    float worstArrival = 0.f;
    // Patients gone from the scene, those farther than 2 m from every exit.
    int left = 0, leftInside = 0;
    float worstLeft = 0.f;
    // Working doctors (not resting, not training) now, those farther than 1 m from their post.
    int doctors = 0, doctorsOff = 0, doctorsResting = 0;
    float worstDoctor = 0.f;
    // The first offenders of each kind, described (for test messages).
    std::vector<std::string> arrivalNotes, leftNotes, doctorNotes;
};

class WalkAudit : public engine::Behaviour {
public:
    static constexpr float kArrivalReach = 1.f;
    static constexpr float kFarArrival = 3.f;
    static constexpr float kExitReach = 2.f;
    static constexpr float kPostReach = 1.f;
    // Offenders described of each kind, at most.
    static constexpr size_t kMaxNotes = 6;

    // Starts listening. Ahead of the departments: their handlers may lay the
    // patient on a bed, and the place it reported from would be lost.
    void Watch() {
        using E = game::GameEventType;
        BindFirst(E::PatientReachCurePoint, [this](int p, int b) { OnArrival(p, b, 0); });
        BindFirst(E::PatientReachBC, [this](int p, int b, int e) { OnArrival(p, b, BedIndex(b, e)); });
    }

    // The doctors are measured as they stand now.
    WalkFigures Figures() {
        WalkFigures f = figures_;
        auto* actors = game::ActorManager::instance;
        if (!actors || !game::PlayerDataManager::instance) return f;
        for (const auto& [uid, si] : game::PlayerDataManager::GetStaffInfoDict()) {
            engine::GameObject* go = actors->GetPawn(uid);
            if (!go || go->IsDestroying() || !go->GetComponent<game::DoctorComp>()) continue;
            if (go->GetComponent<game::TrainStaffComp>()) continue;
            if (si.isRest || go->GetComponent<game::RestStaffComp>()) {
                ++f.doctorsResting;
                continue;
            }
            const game::DataLayoutBuild* row = game::GameDataManager::build.find(si.buildID);
            if (!row || row->staffPos.empty()) continue;
            engine::Transform* post = game::SceneTool::FindNode(Build(si.buildID), row->staffPos[0]);
            if (!post) continue;
            const float d = Flat(go->transform()->position(), post->position());
            ++f.doctors;
            if (d > kPostReach) {
                ++f.doctorsOff;
                Note(f.doctorNotes, "doctor " + std::to_string(uid) + " of department " + std::to_string(si.buildID),
                     d);
            }
            f.worstDoctor = std::max(f.worstDoctor, d);
        }
        return f;
    }

    // After the navigation step, before the end-of-frame destruction: a
    // patient that left this frame is still there, where it stood.
    void LateUpdate() override {
        for (size_t i = 0; i < live_.size();) {
            Tracked& t = live_[i];
            engine::GameObject* go = t.ref.get();
            if (go && !go->IsDestroying()) {
                t.last = go->transform()->position();
                ++i;
                continue;
            }
            Left(go ? go->transform()->position() : t.last, t.uid);
            known_.erase(t.raw);
            live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (auto* actors = game::ActorManager::instance)
            for (const auto& [uid, ref] : actors->pawns) {
                engine::GameObject* go = ref.get();
                if (!go || go->IsDestroying() || known_.count(go) || !go->GetComponent<game::PatientComp>()) continue;
                known_.insert(go);
                live_.push_back({ref, go, uid, go->transform()->position()});
            }
    }

    static void PrintFigures(const WalkFigures& f) {
        std::printf("walks: %d cure-point and bed arrivals, %d more than %.0f m from their point, %d more than %.0f m "
                    "(worst %.1f m)\n",
                    f.arrivals, f.arrivalsFar, kArrivalReach, f.arrivalsVeryFar, kFarArrival, f.worstArrival);
        std::printf("       %d patients left, %d of them more than %.0f m from an exit (worst %.1f m)\n", f.left,
                    f.leftInside, kExitReach, f.worstLeft);
        std::printf("       %d working doctors, %d more than %.0f m from their post (worst %.1f m); %d resting\n",
                    f.doctors, f.doctorsOff, kPostReach, f.worstDoctor, f.doctorsResting);
    }

private:
    struct Tracked {
        engine::Ref<engine::GameObject> ref;
        const engine::GameObject* raw;  // identity while alive, for known_
        int uid;
        engine::Vector3 last;
    };

    static float Flat(engine::Vector3 a, engine::Vector3 b) {
        return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
    }
    static engine::GameObject* Build(int id) {
        return game::BuildManager::instance ? game::BuildManager::instance->GetBuild(id) : nullptr;
    }
    static int BedIndex(int bUID, int eUID) {
        const game::DataLayoutBuild* row = game::GameDataManager::build.find(bUID);
        if (!row) return -1;
        auto at = std::find(row->equipment.begin(), row->equipment.end(), game::Util::GetTypeIDByID(eUID));
        return at == row->equipment.end() ? -1 : static_cast<int>(at - row->equipment.begin());
    }

    template <class F>
    void BindFirst(game::GameEventType type, F&& fun) {
        game::DelegateList others = game::EventManager::allEvent[type];
        game::EventManager::allEvent.erase(type);
        game::EventManager::BindEvent(type, this, std::forward<F>(fun));
        for (const game::DelegateInfo& d : others)
            if (d.alive()) game::EventManager::BindEventToMap(type, d.target, d.fun);
    }

    void OnArrival(int pUID, int bUID, int k) {
        const game::DataLayoutBuild* row = game::GameDataManager::build.find(bUID);
        auto* actors = game::ActorManager::instance;
        engine::GameObject* patient = actors ? actors->GetPawn(pUID) : nullptr;
        if (!row || !patient || k < 0 || k >= static_cast<int>(row->patientPos.size())) return;
        engine::Transform* point = game::SceneTool::FindNode(Build(bUID), row->patientPos[k]);
        if (!point) return;
        const float d = Flat(patient->transform()->position(), point->position());
        ++figures_.arrivals;
        if (d > kArrivalReach) {
            ++figures_.arrivalsFar;
            Note(figures_.arrivalNotes,
                 "patient " + std::to_string(pUID) + " at " + row->patientPos[k] + " of department " +
                     std::to_string(bUID),
                 d);
        }
        if (d > kFarArrival) ++figures_.arrivalsVeryFar;
        figures_.worstArrival = std::max(figures_.worstArrival, d);
    }

    void Left(engine::Vector3 at, int uid) {
        float nearest = std::numeric_limits<float>::max();
        for (const engine::Vector3& exit : game::GlobalProfile::YY_spawnClientPoint())
            nearest = std::min(nearest, Flat(at, exit));
        ++figures_.left;
        if (nearest > kExitReach) {
            ++figures_.leftInside;
            Note(figures_.leftNotes, "patient " + std::to_string(uid) + " left the scene", nearest);
        }
        figures_.worstLeft = std::max(figures_.worstLeft, nearest);
    }

    static void Note(std::vector<std::string>& notes, const std::string& who, float metres) {
        if (notes.size() >= kMaxNotes) return;
        char buf[32];
        std::snprintf(buf, sizeof buf, " %.1f m off", metres);
        notes.push_back(who + buf);
    }

    WalkFigures figures_;
    std::vector<Tracked> live_;
    std::unordered_set<const engine::GameObject*> known_;
};

}  // namespace sim_harness
