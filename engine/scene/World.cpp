// Frame-phase work on scene objects: starts, updates, routines and the
// end-of-frame destruction.
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
// A single world owns the active scene and a second one whose objects outlive scene changes, and
// it takes behaviours from waking through start and updates to destruction. Behaviours stand in a
// flat list that may have null holes, beside a parallel list of flags for callbacks that do
// nothing. Destroy marks and queues, and ProcessDestroyed later notifies and frees. Callbacks may
// destroy objects or make lists grow, so loops go by index and hold Refs, which read null once
// their target is gone. Routines are coroutine handles, resumed when their wait is over.
World& World::Get() {
    static World world;
    return world;
}

World::World() {
    activeScene_ = std::make_unique<Scene>("Untitled");
    dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

// Objects are destroyed while every container they unregister from is still
// alive (member destruction order alone would free the update list first).
void World::TearDown() {
    // Coroutine frames go first, while the scenes and objects their locals may point to still
    // exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    running_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    unloading_.clear();
    activeScene_.reset();
    dontDestroy_.reset();
    behaviours_.clear();
    emptyCallbacks_.clear();
    behaviourCount_ = 0;
    constructing_ = 0;
}

World::~World() { TearDown(); }

void World::Reset() {
    // The world object itself stays, so references from Get remain valid. The routine id counter
    // runs on, which keeps handles from before the reset from matching new routines.
    World& w = Get();
    w.TearDown();
    w.activeScene_ = std::make_unique<Scene>("Untitled");
    w.dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    if (activeScene_) out.push_back(activeScene_.get());
    if (dontDestroy_) out.push_back(dontDestroy_.get());
    return out;
}

// ---- behaviours -----------------------------------------------------------

void World::RegisterBehaviour(Behaviour* b) {
    b->updateIndex_ = (int)behaviours_.size();
    behaviours_.push_back(b);
    emptyCallbacks_.push_back(0);
    ++behaviourCount_;
}

void World::NoteEmptyCallback(const Behaviour* b, uint8_t which) {
    const int i = b->updateIndex_;
    // The slot must still hold this very behaviour, or the flag would silence another one's
    // callback.
    if (i >= 0 && i < (int)behaviours_.size() && behaviours_[i] == b) emptyCallbacks_[i] |= which;
}

void World::UnregisterBehaviour(Behaviour* b) {
    if (b->updateIndex_ >= 0 && b->updateIndex_ < (int)behaviours_.size() &&
        behaviours_[b->updateIndex_] == b) {
        // Leaves a hole and does not erase: an update loop may be running, and the other
        // behaviours' stored indices must stay right. ProcessDestroyed closes the holes later.
        behaviours_[b->updateIndex_] = nullptr;
        --behaviourCount_;
    }
    b->updateIndex_ = -1;
}

void World::QueueStart(Behaviour* b) {
    // The queued flag keeps a behaviour that is enabled several times before its start from being
    // listed twice.
    if (b->started_ || b->queuedForStart_) return;
    b->queuedForStart_ = true;
    pendingStart_.emplace_back(b);
}

void World::SendAwakeAndEnable(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        // Awake may have destroyed the behaviour, and then b must not be touched again.
        if (!ref.get()) return;
    }
    // Tested after Awake, which may have disabled the behaviour or its object. enableNotified_
    // records that an OnDisable is owed.
    if (b->enabled_ && b->gameObject()->activeInHierarchy() && !b->enableNotified_) {
        b->enableNotified_ = true;
        b->OnEnable();
        if (!ref.get()) return;
    }
    if (b->enabled_ && b->gameObject()->activeInHierarchy()) QueueStart(b);
}

void World::AwakeHierarchy(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    Ref<GameObject> keep(root);
    // Goes by index and reads the size each time, since Awake may add components. The object's own
    // components wake before its children.
    for (size_t i = 0; i < root->components().size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(root->components()[i].get())) {
            if (!b->awoken_ || (!b->enableNotified_ && b->enabled_)) SendAwakeAndEnable(b);
        }
        // A callback may have destroyed or deactivated this object; the rest then stays asleep.
        if (!keep.get() || !root->activeInHierarchy()) return;
    }
    for (size_t i = 0; i < root->children().size(); ++i) AwakeHierarchy(root->children()[i].get());
}

static bool Skips(const Behaviour* b) {
    return !b->started() || !b->isActiveAndEnabled() || b->IsDestroying();
}

void World::RunStartsAndUpdates() {
    // The list is moved out, so a behaviour queued during a Start waits for the next call and does
    // not disturb this loop.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Behaviour* b = ref.get();
        if (!b || b->started_) continue;
        // Cleared before the active test, or QueueStart would refuse the behaviour when it is
        // enabled later.
        b->queuedForStart_ = false;
        if (!b->isActiveAndEnabled() || b->IsDestroying()) continue;  // queued again when enabled
        b->started_ = true;
        b->Start();
    }
    const size_t n = behaviours_.size();  // behaviours made now start next frame
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(i, n, kEmptyUpdate);
        // The flag is tested before the pointer is followed, so a behaviour with an empty Update
        // costs one byte read and no visit to the object.
        if (emptyCallbacks_[i] & kEmptyUpdate) continue;
        Behaviour* b = behaviours_[i];
        if (b && !Skips(b)) b->Update();
    }
}

void World::RunLateUpdates() {
    // Behaviours made during the updates are within this count, but Skips passes over them because
    // they have not started.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(i, n, kEmptyLateUpdate);
        if (emptyCallbacks_[i] & kEmptyLateUpdate) continue;
        Behaviour* b = behaviours_[i];
        if (b && !Skips(b)) b->LateUpdate();
    }
}

// With thousands of figures their behaviours and objects are out of the
// cache: ask for the ones a few steps ahead while this one runs (the object
// once its behaviour has had time to arrive).
void World::PrefetchAhead(size_t i, size_t n, uint8_t emptyFlag) const {
    constexpr size_t kFar = 8, kNear = 4;
    n = std::min(n, emptyCallbacks_.size());
    // At i = 10 this asks for behaviour 18, and the next step for the object of behaviour 14,
    // which was itself asked for at i = 6.
    if (i + kFar < n && !(emptyCallbacks_[i + kFar] & emptyFlag)) __builtin_prefetch(behaviours_[i + kFar]);
    if (i + kNear < n && !(emptyCallbacks_[i + kNear] & emptyFlag))
        if (const Behaviour* b = behaviours_[i + kNear]) __builtin_prefetch(b->gameObject());
}

// ---- destruction ----------------------------------------------------------

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    // A delayed object is not marked yet and goes on updating until ProcessDestroyed finds it due.
    // The Ref allows for it being destroyed sooner.
    if (delay > 0.f) {
        delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
        return;
    }
    // A transform is not destroyed by itself; it stands for its whole object.
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    // Also ends the call for a child or component of an object already queued, since the walk
    // below marked them all.
    if (object->destroying_) return;
    object->destroying_ = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // the whole subtree stops updating from now on
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroying_ = true;
            for (auto& c : g->components()) c->destroying_ = true;
            for (auto& ch : g->children()) stack.push_back(ch.get());
        }
    }
    destroyQueue_.emplace_back(object);
}

// Once per component: an enabled behaviour hears OnDisable first, so every
// OnEnable gets its OnDisable; a behaviour that never woke hears nothing.
void World::NotifyDestroyed(Component* c) {
    // A child may be queued itself and also be reached through its parent; the flag lets it hear
    // this once.
    if (c->destroyNotified_) return;
    c->destroyNotified_ = true;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b && !b->awoken_) return;
    if (b && b->enableNotified_) {
        b->enableNotified_ = false;
        b->OnDisable();
    }
    c->OnDestroy();
}

void World::CallOnDestroyTree(GameObject* go) {
    Ref<GameObject> keep(go);
    // Children are told before their parent's components, so the deepest objects hear it first.
    for (size_t i = 0; i < go->children().size(); ++i) CallOnDestroyTree(go->children()[i].get());
    for (size_t i = 0; i < go->components().size(); ++i) NotifyDestroyed(go->components()[i].get());
}

void World::DestroyGameObjectNow(GameObject* go) {
    // Takes the owning pointer out of the parent or scene; letting go of it frees the object.
    auto owned = go->DetachFromOwner();
    owned.reset();
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Runs the callbacks and frees the object before returning, without the queue, so the
        // caller's pointer is dead afterwards.
        CallOnDestroyTree(go);
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        NotifyDestroyed(c);
        c->gameObject()->RemoveComponentNow(c);
    }
}

void World::ProcessDestroyed() {
    const double now = Time::timeAsDouble();
    if (!delayed_.empty()) {
        std::vector<DelayedDestroy> due;
        // Due entries are gathered first and destroyed after the erase. Entries whose target has
        // gone are dropped here too, as Destroy ignores null.
        std::erase_if(delayed_, [&](const DelayedDestroy& d) {
            if (d.due > now + 1e-9 && d.target.get()) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due) Destroy(d.target.get());
    }
    // OnDestroy handlers may destroy more; a few rounds settle it
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        // What the handlers destroy goes into the emptied queue and is taken in the next round.
        // Anything left after eight rounds waits for the next call.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        // The whole batch is notified before any of it is freed, so a handler can still reach
        // other objects of the same batch.
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                CallOnDestroyTree(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                NotifyDestroyed(c);
            }
        }
        for (auto& ref : batch) {
            Object* o = ref.get();  // null when a parent in this batch took it along
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyGameObjectNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                c->gameObject()->RemoveComponentNow(c);
            }
        }
    }
    // A replaced scene is kept until its last root has been freed.
    std::erase_if(unloading_, [](auto& s) { return s->roots().empty(); });
    // compact the update list once it is mostly holes
    if (behaviours_.size() > 64 && behaviourCount_ * 2 < behaviours_.size()) {
        // With 100 slots, 49 live behaviours lead to compaction (98 < 100) and 50 do not. Indices
        // change here, so this must not run inside an update loop.
        std::vector<Behaviour*> kept;
        std::vector<uint8_t> keptEmpty;
        kept.reserve(behaviourCount_);
        keptEmpty.reserve(behaviourCount_);
        for (size_t i = 0; i < behaviours_.size(); ++i)
            if (Behaviour* b = behaviours_[i]) {
                b->updateIndex_ = (int)kept.size();
                kept.push_back(b);
                keptEmpty.push_back(emptyCallbacks_[i]);
            }
        behaviours_.swap(kept);
        emptyCallbacks_.swap(keptEmpty);
    }
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the root of " + go->name());
        go = go->transform()->root()->gameObject();
    }
    if (go->scene() == dontDestroy_.get()) return;
    // Ownership passes from the old scene to the lasting one, and the children come along with
    // their root.
    auto owned = go->DetachFromOwner();
    go->AttachTo(std::move(owned), nullptr, dontDestroy_.get());
}

std::unique_ptr<Scene> World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(activeScene_);
    activeScene_ = std::move(scene);
    if (old) {
        // Destroy only marks and queues, so the list of roots does not change under this loop.
        for (auto& r : old->roots()) Destroy(r.get());
        if (!old->roots().empty()) {
            // The queued roots still live in the old scene, so it is parked until they are freed.
            // The caller gets a scene back only if it had no roots.
            unloading_.push_back(std::move(old));
            return nullptr;
        }
    }
    return old;
}

// ---- routines -------------------------------------------------------------

RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine) {
    // The handle is owned here from now on, so each way out must destroy it or store it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || owner->IsDestroying() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("a routine cannot start on an inactive or destroyed object");
        h.destroy();
        return {};
    }
    uint32_t id = nextRoutineId_++;
    // After 4294967295 the counter goes on at 1 and leaves out 0.
    if (nextRoutineId_ == 0) nextRoutineId_ = 1;
    routines_.push_back({h, owner, Ref<Behaviour>(owner), id, false});
    // Marks the routine as executing, so a stop from inside it does not free the frame it runs on.
    // This is a stack because a routine can start another one.
    running_.push_back(id);
    h.resume();
    running_.pop_back();
    // Searched again by id, because routines started during the resume may have moved the entries.
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](auto& e) { return e.id == id; });
    // finished, or stopped during this first step (its frame could not be freed while it ran)
    if (it != routines_.end() && it->handle && (it->handle.done() || it->stopped)) {
        it->handle.destroy();
        // The entry stays as a stopped one without a frame. RunRoutines may be looping over the
        // list and removes it at its end.
        it->handle = nullptr;
        it->stopped = true;
    }
    return {id};
}

bool World::ReadyToResume(Routine::promise_type& p) const {
    switch (p.waitKind) {
        case WaitKind::Seconds: return Time::timeAsDouble() + 1e-6 >= p.waitUntilTime;
        // A wait begun in frame 10 ends in frame 11 at the earliest, however often this is asked.
        case WaitKind::Frame: return Time::frameCount() > p.waitFrame;
        case WaitKind::Until:
            return Time::frameCount() > p.waitFrame && (!p.waitPredicate || p.waitPredicate());
        case WaitKind::Operation: return !p.waitOperation || p.waitOperation->isDone();
        // An id that is no longer listed counts as finished, so waiting for a routine that has
        // ended does not hang.
        case WaitKind::Routine: return !IsRoutineRunning(p.waitRoutine);
        case WaitKind::None: return true;
    }
    return true;
}

void World::RunRoutines() {
    // Routines started during this pass have already run their first step in StartRoutine and are
    // resumed from the next pass on.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].stopped) continue;
        Behaviour* owner = routines_[i].ownerRef.get();
        // Only the object's active state counts: disabling just the behaviour does not end its
        // routines here.
        if (!owner || owner->IsDestroying() || !owner->gameObject()->activeInHierarchy()) {
            StopRoutine({routines_[i].id});
            continue;
        }
        Routine::Handle h = routines_[i].handle;
        auto& p = h.promise();
        if (!ReadyToResume(p)) continue;
        // The old wait is cleared before resuming, since the body sets its next one while it runs
        // and clearing later would wipe that out.
        p.waitKind = WaitKind::None;
        p.waitPredicate = nullptr;
        p.waitOperation.reset();
        uint32_t id = routines_[i].id;
        running_.push_back(id);
        h.resume();
        running_.pop_back();
        // the vector may have grown; index i still names this routine
        if (!routines_[i].stopped && h.done()) {
            h.destroy();
            routines_[i].handle = nullptr;
            routines_[i].stopped = true;
        } else if (routines_[i].stopped && routines_[i].handle) {
            routines_[i].handle.destroy();  // stopped itself while running
            routines_[i].handle = nullptr;
        }
    }
    // The one place in these functions where single entries are removed, after the loop, so that
    // its indices hold.
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.handle; });
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_) {
        if (e.id != handle.id || e.stopped) continue;
        e.stopped = true;
        // A frame that is executing is only marked; the function that resumed it frees it once
        // control is back.
        if (!IsExecuting(e.id) && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
        return;
    }
}

void World::StopRoutinesOf(const Behaviour* owner) {
    for (auto& e : routines_) {
        // Compares the plain pointer and never follows it.
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        if (!IsExecuting(e.id) && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    }
}

bool World::IsExecuting(uint32_t id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

bool World::IsRoutineRunning(uint32_t id) const {
    for (auto& e : routines_)
        if (e.id == id) return !e.stopped;
    return false;
}

size_t World::routineCount() const {
    size_t n = 0;
    // Stopped entries can stay listed until the next RunRoutines, so the size of the list would be
    // too high.
    for (auto& e : routines_) n += e.stopped ? 0 : 1;
    return n;
}

}  // namespace engine
