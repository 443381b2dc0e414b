// The runtime behind the scenes: which scenes exist, which behaviours get
// Start/Update/LateUpdate, the end-of-frame destruction queue and the routine
// scheduler. One per process; tests call Reset() between cases.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

class World {
public:
    static World& Get();
    // Destroys every object and routine and starts over with an empty scene.
    static void Reset();

    Scene* activeScene() const { return activeScene_.get(); }
    Scene* dontDestroyScene() const { return dontDestroy_.get(); }
    // Scenes searched by GameObject::Find: the active one, then the kept one.
    std::vector<Scene*> LoadedScenes() const;

    // Frame phases, called by the application in this order.
    void RunStartsAndUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void ProcessDestroyed();

    // Marks for destruction at the end of this frame (or after `delay` seconds).
    void Destroy(Object* object, float delay = 0.f);
    // Destroys every pending object now (teardown and tests).
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* root);

    // Objects are built inside a construction scope without Awake; the
    // scope's end awakes them (templates and scene loads use it).
    void BeginConstruction() { ++constructing_; }
    void EndConstruction() { --constructing_; }
    bool IsConstructing() const { return constructing_ > 0; }
    // Sends Awake/OnEnable to every behaviour under `root` that needs it.
    void AwakeHierarchy(GameObject* root);

    // Scene replacement used by the scene manager.
    std::unique_ptr<Scene> ReplaceActiveScene(std::unique_ptr<Scene> scene);

    // Routines
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Behaviour* owner);
    bool IsRoutineRunning(uint32_t id) const;
    size_t routineCount() const;

    // Counts for tests and soak reports.
    size_t behaviourCount() const { return behaviourCount_; }
    // Behaviour's own empty Update / LateUpdate report here.
    static constexpr uint8_t kEmptyUpdate = 1, kEmptyLateUpdate = 2;
    void NoteEmptyCallback(const Behaviour* b, uint8_t which);
    size_t pendingDestroyCount() const { return destroyQueue_.size(); }

    // Behaviour registration (called by Behaviour).
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void SendAwakeAndEnable(Behaviour* b);

    ~World();

private:
    World();
    void TearDown();
    void DestroyGameObjectNow(GameObject* go);
    void CallOnDestroyTree(GameObject* go);
    bool ReadyToResume(Routine::promise_type& p) const;
    bool IsExecuting(uint32_t id) const;
    void NotifyDestroyed(Component* c);

    struct RoutineEntry {
        Routine::Handle handle;
        const Behaviour* owner;
        Ref<Behaviour> ownerRef;
        uint32_t id;
        bool stopped;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<std::unique_ptr<Scene>> unloading_;
    std::vector<Behaviour*> behaviours_;  // creation order; null = removed
    // Per slot of behaviours_: kEmptyUpdate / kEmptyLateUpdate once the
    // behaviour's class turned out to keep the empty base callback. The frame
    // loops read this small array and skip those without touching the
    // behaviour (thousands of figures carry several that have nothing to do).
    std::vector<uint8_t> emptyCallbacks_;
    void PrefetchAhead(size_t i, size_t n, uint8_t emptyFlag) const;
    size_t behaviourCount_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<RoutineEntry> routines_;
    uint32_t nextRoutineId_ = 1;
    // Routines executing right now; a nested StartCoroutine runs one inside another.
    std::vector<uint32_t> running_;
    int constructing_ = 0;
};

// Short forms used by the game, as in most engines.
inline void Destroy(Object* object, float delay = 0.f) { World::Get().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* root) { World::Get().DontDestroyOnLoad(root); }

}  // namespace engine
