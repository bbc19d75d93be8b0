#pragma once
// Task<T>, its promise and the awaiters of Routine.h. Included from Routine.h only.
//
// Every routine stack (a started routine and the children it awaits) is driven by one scheduler record.
// Awaiting a child, and a child returning, do not resume the other coroutine from inside this one: they tell
// the scheduler, which resumes it from its own loop. So the stack stays flat however many children finish at
// once, also in builds without tail calls.

#include "engine/scene/Routine.h"

#include <optional>
#include <string>
#include <utility>

namespace Engine {

namespace Detail {

// Scheduler entry points (Routine.cpp).
void EnterChild(RoutineFrame* frame, std::coroutine_handle<> child);
void ReturnToParent(RoutineFrame* frame, std::coroutine_handle<> parent);
void FinishRoot(RoutineFrame* frame, std::exception_ptr error);
// A wait that ends when Signal is called with the returned token (an operation's resumer).
std::uint64_t WaitForSignal(RoutineFrame* frame);
std::uint64_t FrameId(const RoutineFrame* frame);
void Signal(std::uint64_t frameId, std::uint64_t token);
void WaitForRoutine(RoutineFrame* frame, std::uint64_t routineId);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> done) noexcept {
        PromiseBase& p = done.promise();
        if (p.continuation) {
            ReturnToParent(p.frame, p.continuation);
        } else {
            FinishRoot(p.frame, p.error);
        }
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
};
template <>
struct TaskPromise<void> : PromiseBase {
    void return_void() {}
};

}  // namespace Detail

// A routine body that may produce a value. Created suspended; runs when started on a host or awaited.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::TaskPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_)
            handle_.destroy();
    }

    // Awaiting a task runs it as a child of the awaiting routine, on the same host.
    bool await_ready() const noexcept { return !handle_; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        promise_type& child = handle_.promise();
        child.continuation = parent;
        child.frame = parent.promise().frame;
        Detail::EnterChild(child.frame, handle_);
    }
    T await_resume() {
        if (!handle_)
            throw RoutineError("Awaited an empty task");
        promise_type& p = handle_.promise();
        if (p.error)
            std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*p.value);
    }

private:
    friend RoutineHandle StartRoutine(Component* host, Routine routine);
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<promise_type> handle_;
};

namespace Wait {

struct Awaiter {
    enum class Kind { NextFrame, Seconds, RealSeconds, Until, While, FixedStep, EndOfFrame };
    Awaiter(Kind k, float s = 0, std::function<bool()> c = {})
        : kind(k), seconds(s), condition(std::move(c)) {}

    Kind kind;
    float seconds;
    std::function<bool()> condition;

    // A condition that already holds does not suspend.
    bool await_ready() const;
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        Suspend(waiting.promise().frame);
    }
    void await_resume() const noexcept {}

private:
    void Suspend(Detail::RoutineFrame* frame);
};

}  // namespace Wait

namespace Detail {

template <class T>
struct OperationAwaiter {
    Operation<T> operation;

    bool await_ready() const { return !operation.IsValid() || operation.IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        RoutineFrame* frame = waiting.promise().frame;
        const std::uint64_t id = FrameId(frame);
        const std::uint64_t token = WaitForSignal(frame);
        operation.AddResumer([id, token] { Signal(id, token); });
    }
    T await_resume() const {
        if (!operation.IsValid())
            throw RoutineError("Awaited an operation that never started");
        if (!operation.Succeeded()) {
            throw RoutineError(operation.Error().empty() ? std::string("The operation failed")
                                                         : operation.Error());
        }
        return operation.Result();
    }
};

struct RoutineHandleAwaiter {
    RoutineHandle routine;
    bool await_ready() const { return !routine.IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        WaitForRoutine(waiting.promise().frame, routine.Id());
    }
    void await_resume() const noexcept {}
};

// Fails the operation of a task whose routine ends without finishing it (stopped, or its host died).
template <class T>
struct TaskOperationGuard {
    Operation<T> operation;
    ~TaskOperationGuard() {
        if (!operation.IsDone())
            operation.Fail("The task was stopped before it finished");
    }
};

template <class T>
Routine RunTask(Operation<T> operation, Task<T> task) {
    TaskOperationGuard<T> guard{operation};
    try {
        T value = co_await task;
        operation.Succeed(std::move(value));
    } catch (const std::exception& e) {
        operation.Fail(e.what());
    } catch (...) {
        operation.Fail("Unknown error");
    }
}

}  // namespace Detail

template <class T>
Detail::OperationAwaiter<T> operator co_await(const Operation<T>& operation) {
    return Detail::OperationAwaiter<T>{operation};
}

inline Detail::RoutineHandleAwaiter operator co_await(RoutineHandle routine) {
    return Detail::RoutineHandleAwaiter{routine};
}

template <class T>
Operation<T> StartTask(Component* host, Task<T> task) {
    static_assert(!std::is_void_v<T>,
                  "StartTask gives an Operation of the task's value; start a Routine instead");
    auto operation = Operation<T>::Create();
    Routine runner = Detail::RunTask<T>(operation, std::move(task));
    const RoutineHandle handle = StartRoutine(host, std::move(runner));
    if (!handle.IsRunning() && !operation.IsDone())
        operation.Fail("The task could not start");
    return operation;
}

}  // namespace Engine
