// Awaitables: each records in the promise what the routine waits for; the
// world's scheduler checks it once per frame.
#include "engine/scene/Routine.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {

// Bridges `co_await` to the frame loop. When a routine awaits one of these types, `await_suspend`
// finds its promise through `PromiseOf` and writes down the kind of wait with the time, frame,
// predicate, operation or routine id it depends on. Nothing is resumed here. An exception that
// leaves a routine's body is logged and goes no further, so the routine simply ends.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine ended by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    auto& p = PromiseOf(h);
    p.waitKind = WaitKind::Seconds;
    p.waitUntilTime = Time::timeAsDouble() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
    auto& p = PromiseOf(h);
    p.waitKind = WaitKind::Frame;
    p.waitFrame = Time::frameCount();
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) noexcept {
    auto& p = PromiseOf(h);
    p.waitKind = WaitKind::Until;
    p.waitFrame = Time::frameCount();
    p.waitPredicate = std::move(predicate);
}

void WaitForOperation::await_suspend(std::coroutine_handle<> h) noexcept {
    auto& p = PromiseOf(h);
    p.waitKind = WaitKind::Operation;
    p.waitOperation = std::move(operation);
}

// An id that is not running lets the awaiting routine carry on without suspending, so waiting for
// a finished routine costs no frame.
bool RoutineHandle::await_ready() const noexcept { return !World::Get().IsRoutineRunning(id); }

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const noexcept {
    auto& p = PromiseOf(h);
    p.waitKind = WaitKind::Routine;
    p.waitRoutine = id;
}

}  // namespace engine
