// Routine: a delayed step written as a C++20 coroutine owned by a component, and the awaitables it waits on.
#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/routine/Coroutine_Shim.h"

namespace eng {

class Component;
class Routine_Scheduler;

// Something that finishes later (a scene load or unload). Routines can wait on it with Wait_For.
struct Async_Operation {
    bool Done = false;
};

// The return type of routine functions. A routine does nothing until Component::Start_Routine
// runs it; from then on the component owns its frame. Routines may co_await other routines.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        Component* Owner = nullptr;
        Routine_Scheduler* Scheduler = nullptr;
        co::coroutine_handle<> Continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct Final_Awaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().Continuation;
                return next ? next : co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final_Awaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Routines are game steps; an escaping exception is a programming error.
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // Gives up ownership of the frame (Start_Routine takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a sub-step of the caller, with the caller's owner.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    co::coroutine_handle<> await_suspend(co::coroutine_handle<P> caller) noexcept {
        auto& p = handle_.promise();
        p.Owner = caller.promise().Owner;
        p.Scheduler = caller.promise().Scheduler;
        p.Continuation = caller;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Resumes after `seconds` of game time have passed (on a later frame, after Update).
struct Wait_Seconds {
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the next frame, after Update.
struct Next_Frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct End_Of_Frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step and its trigger events.
struct Next_Physics_Step {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame (after Update) on which the operation is done.
struct Wait_For {
    // A declared constructor, not aggregate initialisation: GCC 12 destroys an aggregate awaiter
    // built in place by `co_await Wait_For{op}` twice, releasing the operation one time too many.
    explicit Wait_For(std::shared_ptr<const Async_Operation> operation) : Operation(std::move(operation)) {}
    std::shared_ptr<const Async_Operation> Operation;
    bool await_ready() const noexcept { return !Operation || Operation->Done; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace eng
