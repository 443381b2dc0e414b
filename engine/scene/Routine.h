// Routines: C++20 coroutines resumed by the frame loop.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame{};
//       co_await WaitUntil([this] { return ready; });
//       co_await op;            // a std::shared_ptr<AsyncOperation>
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Progress of a background job, such as a scene load; 0 to 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // When false, a scene load stops at 0.9 and waits to be allowed in.
    bool allowSceneActivation = true;

    void SetProgress(float p) { progress_ = p; }
    void Finish() {
        progress_ = 1.f;
        done_ = true;
    }

private:
    float progress_ = 0.f;
    bool done_ = false;
};

enum class WaitKind : uint8_t { None, Seconds, Frame, Until, Operation, Routine };

// Handle of a running routine; awaiting it waits until that routine ends.
struct RoutineHandle {
    uint32_t id = 0;
    bool valid() const { return id != 0; }
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntilTime = 0;
        int waitFrame = 0;
        uint32_t waitRoutine = 0;
        std::function<bool()> waitPredicate;
        std::shared_ptr<AsyncOperation> waitOperation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    explicit operator bool() const { return (bool)handle_; }

private:
    Handle handle_{};
};

// The promise behind a generic coroutine handle; only routines are resumed by the loop.
inline Routine::promise_type& PromiseOf(std::coroutine_handle<> h) {
    return Routine::Handle::from_address(h.address()).promise();
}

// Resumes on the first frame whose game time has reached start + seconds.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) on which the predicate is true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the operation is done (at once when it already is).
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitForOperation operator co_await(std::shared_ptr<AsyncOperation> op) {
    return WaitForOperation{std::move(op)};
}

}  // namespace engine
