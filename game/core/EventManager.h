// The game's event bus: objects bind handlers to an event id under their own
// identity, any code raises the event with up to five typed arguments.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEventType.h"

namespace game {

// A handler with its parameter list erased. The signature is the list of
// parameter types without references and const, so a handler taking
// (const std::vector<int>&, int) answers a raise of (std::vector<int>, int),
// while (unsigned, int) is a different signature from (int, int).
class EventHandler {
public:
    EventHandler() = default;

    // Wraps any callable taking `const D&...` (by value or const reference).
    template <class... D, class F>
    static EventHandler Make(F&& f) {
        EventHandler h;
        auto typed = std::make_shared<Typed<D...>>();
        typed->call = std::function<void(const D&...)>(std::forward<F>(f));
        if (!typed->call) return h;  // an empty std::function or null function pointer
        h.signature_ = SignatureId<D...>();
        h.holder_ = std::move(typed);
        return h;
    }

    bool valid() const { return holder_ != nullptr; }
    template <class... D>
    bool Accepts() const {
        return signature_ == SignatureId<D...>();
    }
    // Only after Accepts<D...>() said yes.
    template <class... D, class... A>
    void Invoke(const A&... args) const {
        static_cast<const Typed<D...>&>(*holder_).call(args...);
    }

    // Set when the binding is removed; a raise already walking its old list
    // then skips it, so an unbound handler is never called again.
    bool retired() const { return holder_->retired; }
    void Retire() const { holder_->retired = true; }

private:
    struct Holder {
        virtual ~Holder() = default;
        bool retired = false;
    };
    template <class... D>
    struct Typed final : Holder {
        std::function<void(const D&...)> call;
    };
    // One address per parameter list: comparing two pointers is the whole
    // signature check of a raise.
    template <class... D>
    struct Tag {
        static constexpr char id = 0;
    };
    template <class... D>
    static const void* SignatureId() {
        return &Tag<D...>::id;
    }

    const void* signature_ = nullptr;
    std::shared_ptr<Holder> holder_;
};

// One binding. `target` is the owner's identity; `ref` turns null once that
// object is destroyed, and such entries are dropped by the next bind, unbind
// or raise of the event.
struct DelegateInfo {
    DelegateInfo(engine::Object* t, EventHandler f) : target(t), fun(std::move(f)), ref(t) {}

    engine::Object* target;
    EventHandler fun;
    engine::Ref<engine::Object> ref;

    bool alive() const { return ref.get() != nullptr; }
};

// The bindings of one event, in binding order. A raise holds the list it
// started with; a change made meanwhile copies the list first, so the walk
// never sees entries move (the copy happens only when a raise is running).
class DelegateList {
public:
    using Items = std::vector<DelegateInfo>;

    size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    const DelegateInfo& operator[](size_t i) const { return (*items_)[i]; }
    Items::const_iterator begin() const { return items_->begin(); }
    Items::const_iterator end() const { return items_->end(); }

private:
    friend class EventManager;
    Items& Writable() {
        if (items_.use_count() > 1) items_ = std::make_shared<Items>(*items_);
        return *items_;
    }
    std::shared_ptr<Items> items_ = std::make_shared<Items>();
};

namespace event_detail {

template <class T>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};

// The parameter list of a callable, read through std::function's deduction.
template <class Fn>
struct HandlerOf;
template <class R, class... T>
struct HandlerOf<std::function<R(T...)>> {
    static_assert(sizeof...(T) <= 5, "an event handler takes at most five arguments");
    template <class F>
    static EventHandler Make(F&& f) {
        return EventHandler::Make<std::decay_t<T>...>(std::forward<F>(f));
    }
};

}  // namespace event_detail

class EventManager : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "EventManager";

    ~EventManager() override;

    static inline EventManager* instance = nullptr;
    // Event id -> bindings. A list appears with the first bind of its event
    // and stays, even when everyone has unbound.
    static inline std::map<GameEventType, DelegateList> allEvent;

    // Boot: logs, becomes `instance` and starts with no bindings.
    void InitManager();

    // Binds `fun` for `target`, unless `target` is null or already bound to
    // this event (the first handler stays). Handlers take 0 to 5 arguments.
    static void BindEvent(GameEventType eventType, engine::Object* target, std::function<void()> fun);
    template <class T1>
    static void BindEvent(GameEventType eventType, engine::Object* target, std::function<void(T1)> fun) {
        BindEventToMap(eventType, target, EventHandler::Make<std::decay_t<T1>>(std::move(fun)));
    }
    template <class T1, class T2>
    static void BindEvent(GameEventType eventType, engine::Object* target, std::function<void(T1, T2)> fun) {
        BindEventToMap(eventType, target,
                       EventHandler::Make<std::decay_t<T1>, std::decay_t<T2>>(std::move(fun)));
    }
    template <class T1, class T2, class T3>
    static void BindEvent(GameEventType eventType, engine::Object* target,
                          std::function<void(T1, T2, T3)> fun) {
        BindEventToMap(eventType, target,
                       EventHandler::Make<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>>(std::move(fun)));
    }
    template <class T1, class T2, class T3, class T4>
    static void BindEvent(GameEventType eventType, engine::Object* target,
                          std::function<void(T1, T2, T3, T4)> fun) {
        BindEventToMap(eventType, target,
                       EventHandler::Make<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>, std::decay_t<T4>>(
                           std::move(fun)));
    }
    template <class T1, class T2, class T3, class T4, class T5>
    static void BindEvent(GameEventType eventType, engine::Object* target,
                          std::function<void(T1, T2, T3, T4, T5)> fun) {
        BindEventToMap(eventType, target,
                       EventHandler::Make<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>, std::decay_t<T4>,
                                          std::decay_t<T5>>(std::move(fun)));
    }
    // A lambda or function pointer: its own parameter list is the signature.
    template <class F>
        requires(!event_detail::IsStdFunction<std::decay_t<F>>::value)
    static void BindEvent(GameEventType eventType, engine::Object* target, F&& fun) {
        using Fn = decltype(std::function(std::declval<std::decay_t<F>>()));
        BindEventToMap(eventType, target, event_detail::HandlerOf<Fn>::Make(std::forward<F>(fun)));
    }

    static void BindEventToMap(GameEventType eventType, engine::Object* target, EventHandler fun);

    // Calls, in binding order, every handler of the event whose signature is
    // exactly the arguments' types; others are skipped. A handler may bind,
    // unbind or raise: bindings added now wait for the next raise, removed
    // ones are not called any more. An exception from a handler ends the
    // raise there and reaches the caller.
    template <class... A>
    static void CallEvent(GameEventType eventType, const A&... args) {
        static_assert(sizeof...(A) <= 5, "an event carries at most five arguments");
        std::shared_ptr<const DelegateList::Items> items = Snapshot(eventType);
        if (!items) return;
        bool sawDestroyed = false;
        for (const DelegateInfo& d : *items) {
            if (!d.fun.Accepts<std::decay_t<A>...>() || d.fun.retired()) continue;
            if (!d.alive()) {
                sawDestroyed = true;
                continue;
            }
            d.fun.Invoke<std::decay_t<A>...>(args...);
        }
        if (sawDestroyed) DropDestroyed(eventType);
    }

    // Removes the target's binding of one event / of every event.
    static void UnbindEvent(engine::Object* target, GameEventType eventType);
    static void UnbindAllEvent(engine::Object* target);

private:
    static std::shared_ptr<const DelegateList::Items> Snapshot(GameEventType eventType);
    static void DropDestroyed(GameEventType eventType);
    static void RemoveTarget(DelegateList& list, engine::Object* target);
};

}  // namespace game
