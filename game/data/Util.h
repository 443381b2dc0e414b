// Small shared helpers of the game: the id encoding of equipment and staff,
// unique ids, the clock, the resource and scene-point caches, staff
// experience and text lookup.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/data/PlayerInfo.h"

namespace game {

class Util {
public:
    // Unique ids are drawn from [0, MaxKeys).
    static constexpr int MaxKeys = 100000;
    // Scene points by name, found under "XiuXiDianWei/"; kept for the process.
    static inline std::unordered_map<std::string, engine::Ref<engine::Transform>> specialPathPos;
    // Loaded resources by type and path; kept for the process.
    static inline std::unordered_map<std::string, std::shared_ptr<void>> loadedRes;

    // The scene's localisation switch (GlobalProfile.YY_enableLocalization);
    // GlobalProfile plugs it in. Unset means on.
    static inline std::function<bool()> enableLocalization;

    static constexpr int GetIDByTypeLevel(int type, int level) { return type * 1000 + level; }
    static constexpr int GetTypeIDByID(int id) { return id / 1000; }
    static constexpr int GetLevelByID(int id) { return id % 1000; }

    // A random key in [0, MaxKeys) that `dict` does not hold. Draws again on a
    // clash; when the range is nearly full it searches it in order instead of
    // drawing for ever, and when it is full it returns the first free key at
    // or above MaxKeys.
    template <class Map>
    static int SpawnUniqueneKeys(const Map& dict) {
        for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
            int key = engine::Random::Range(0, MaxKeys);
            if (!dict.contains(key)) return key;
        }
        int start = engine::Random::Range(0, MaxKeys);
        for (int i = 0; i < MaxKeys; ++i) {
            int key = (start + i) % MaxKeys;
            if (!dict.contains(key)) return key;
        }
        int key = MaxKeys;
        while (dict.contains(key)) ++key;
        return key;
    }

    // World position of the scene point "XiuXiDianWei/<name>", (0, 0, 0) when
    // there is none (then nothing is cached).
    static engine::Vector3 GetObjectPos(const std::string& name);

    // The resource at `path`, or null (then nothing is cached).
    template <class T>
    static std::shared_ptr<T> LoadRes(std::string_view path) {
        std::string key = std::string(typeid(T).name()) + "|" + std::string(path);
        auto it = loadedRes.find(key);
        if (it != loadedRes.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> res = engine::Resources::Load<T>(path);
        if (res) loadedRes.emplace(std::move(key), res);
        return res;
    }

    // Unix time in whole seconds, rounded to nearest (halves to even), from the engine clock.
    static int64_t GetTimeStamp();

    // `si` with `addExp` added and the levels of the same star applied; at the
    // last level of a star the experience stops at that level's threshold.
    // Does not store the record.
    static StaffInfo AddStaffExp(StaffInfo si, int addExp);

    // The text of a key "id|fallback" in the current language; broken keys
    // are marked "!!" (no number), "!" (no row) or "!!!" (no translation).
    static std::string GetLocalString(const std::string& str);

private:
    static constexpr int kRandomAttempts = 64;
};

}  // namespace game
