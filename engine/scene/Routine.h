#pragma once
// Routines: C++20 coroutines that span frames. A routine belongs to a host component (or to the process for
// the persistent helper host) and dies with it: destroying or deactivating the host destroys the coroutine
// frame without resuming it. Starting a routine runs it at once up to its first wait.
//
//     Engine::Routine Blink(Lamp& lamp) {
//         for (;;) {
//             lamp.Toggle();
//             co_await Engine::Wait::Seconds(0.5f);
//         }
//     }
//     StartRoutine(Blink(*this));
//
// Awaitables: Wait::NextFrame(), Wait::Seconds(s) (scaled game time), Wait::RealSeconds(s),
// Wait::Until(pred), Wait::FixedStep(), Wait::EndOfFrame(), an Operation<T> (gives T, throws RoutineError on
// failure), another Routine or Task<T> (runs as a child of the same host), or a RoutineHandle (waits until
// that routine ends).
//
// g++ 12 frees an aggregate temporary or a capturing lambda that holds a string twice when it is written
// inside a co_await expression: name such arguments in a local first, then co_await the local.

#include "engine/scene/Object.h"
#include "engine/scene/Operation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace Engine {

class Component;

// Thrown out of `co_await operation` when the operation failed.
class RoutineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {
struct RoutineFrame;  // scheduler record of one running routine stack
struct PromiseBase {
    std::coroutine_handle<> continuation;  // the parent routine waiting for this one, if any
    std::exception_ptr error;
    RoutineFrame* frame = nullptr;  // set while scheduled
    // What the coroutine waits for; the scheduler polls it.
    std::function<bool()> readyWhen;
};
}  // namespace Detail

template <class T = void>
class Task;
using Routine = Task<void>;

// Refers to a started routine; reads as not running once it ended, was stopped or its host died.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    bool IsRunning() const;
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

// Starting and stopping. Components call their own StartRoutine; these serve code with an explicit host.
// A null host means the process itself: the routine ends only by itself or through StopRoutine.
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(const Component& host);
// Starts a value-producing task on a host; the operation completes with its result or its exception text.
template <class T>
Operation<T> StartTask(Component* host, Task<T> task);

namespace Wait {
struct Awaiter;  // defined with the scheduler
Awaiter NextFrame();
Awaiter Seconds(float scaledSeconds);
Awaiter RealSeconds(float seconds);
Awaiter Until(std::function<bool()> condition);
Awaiter While(std::function<bool()> condition);
Awaiter FixedStep();
Awaiter EndOfFrame();
}  // namespace Wait

}  // namespace Engine

// The promise types, awaiters and Task<T> are defined here; their scheduler lives in Routine.cpp.
#include "engine/scene/RoutineDetail.h"
