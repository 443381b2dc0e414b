// Base of everything that lives in a scene, and Ref<T>, the safe handle the
// game keeps instead of raw pointers: it turns null once the object is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Stable for the life of the object; never reused while any Ref to it could resolve.
    int GetInstanceID() const { return static_cast<int>(slot_); }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True from Destroy() until the object is actually removed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Looks a live object up by slot and generation; null when it is gone.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // Number of live objects (a bound for soak tests).
    static size_t LiveCount();

protected:
    std::string name_;

private:
    friend class World;
    friend class GameObject;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroying_ = false;
};

// Handle to a scene object: object id + generation. get() is null once the
// object has been destroyed, so it is safe to keep across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            const Object* o = object;
            slot_ = o->slot();
            generation_ = o->generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        Object* o = Object::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = generation_ = 0; }
    // True when the handle once pointed at something (even if that is gone now).
    bool assigned() const { return generation_ != 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
