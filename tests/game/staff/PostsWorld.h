// Fixture of the staff post tests: a new game (reception built, its first
// disease researched) with a few extra doctors and nurses in the save, and
// readers of the saved roster and of the figures in the scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"
#include "tests/support/PlayWorld.h"

namespace posts_test {

constexpr int kReception = 1;
constexpr int kFirstDisease = 1001;
// Extra members: unique id and staff row (row 1017 is a 4-star doctor,
// 1021 a 5-star one, 1013 a 3-star one; 11001 a 1-star nurse, 11021 a 5-star nurse).
constexpr int kDoctor4 = 500, kDoctor4Row = 1017;
constexpr int kDoctor5 = 501, kDoctor5Row = 1021;
constexpr int kDoctor3 = 502, kDoctor3Row = 1013;
constexpr int kNurseA = 600, kNurseB = 601, kNurseRow = 11001;
constexpr int kNurse5 = 602, kNurse5Row = 11021;

struct SavedStaff {
    bool found = false;
    bool isOnJob = false;
    int buildID = -1;
    int doctorUID = -1;
    int exp = 0;
    int energy = 0;
    std::vector<int> Nurses;
};

class PostsWorld : public testing_support::PlayWorld {
protected:
    static void AddMember(int uid, int row) {
        game::PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(uid, row, 0, false, -1, 20, 0, false, 0, 0, -1));
    }
    // The new game plus the extra members; `more` changes the save further.
    bool BootHospital(const std::function<void()>& more = {}, int width = 1280, int height = 720) {
        return Boot(width, height, [more] {
            game::PlayerDataManager::AddDisease(kFirstDisease);
            AddMember(kDoctor4, kDoctor4Row);
            AddMember(kDoctor5, kDoctor5Row);
            AddMember(kDoctor3, kDoctor3Row);
            AddMember(kNurseA, kNurseRow);
            AddMember(kNurseB, kNurseRow);
            AddMember(kNurse5, kNurse5Row);
            if (more) more();
        });
    }

    static SavedStaff StaffSaved(int uid) {
        const nlohmann::json save = Saved();
        SavedStaff s;
        const auto& keys = save["staffInfoDictKeys"];
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != uid) continue;
            const auto& v = save["staffInfoDictValues"][i];
            s.found = true;
            s.isOnJob = v["isOnJob"];
            s.buildID = v["buildID"];
            s.doctorUID = v["doctorUID"];
            s.exp = v["exp"];
            s.energy = v["energy"];
            s.Nurses = v["Nurses"].get<std::vector<int>>();
        }
        return s;
    }
    static std::vector<int> PostSaved(int bid) {
        const nlohmann::json save = Saved();
        const auto& keys = save["buildInfoDictKeys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == bid) return save["buildInfoDictValues"][i]["staffs"].get<std::vector<int>>();
        return {};
    }
    static int DoctorAt(int bid) {
        const game::BuildInfo* bi = game::PlayerDataManager::GetBuildInfoDict().find(bid);
        return bi && !bi->staffs.empty() ? bi->staffs[0] : -1;
    }

    // The member's figure in the scene, or null (none, or going at the end of the frame).
    static engine::GameObject* Figure(int uid) {
        engine::GameObject* go = game::ActorManager::instance ? game::ActorManager::instance->GetPawn(uid) : nullptr;
        return go && !go->IsDestroying() ? go : nullptr;
    }
    // Whether the member's figure stands under the department's anchor `node`.
    static bool StandsAt(int uid, int bid, const std::string& node) {
        engine::GameObject* go = Figure(uid);
        engine::GameObject* build = game::BuildManager::instance->GetBuild(bid);
        engine::Transform* anchor = build ? game::SceneTool::FindNode(build, node) : nullptr;
        return go && anchor && go->transform()->parent() == anchor;
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

}  // namespace posts_test
