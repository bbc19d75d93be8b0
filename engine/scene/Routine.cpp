#include "engine/scene/Routine.h"

#include "engine/platform/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Phases.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    Until,
    While,
    FixedStep,
    EndOfFrame,
    Signal,
    Routine
};

// One started routine: its outermost coroutine, the innermost one that runs next, and what it waits for.
struct RoutineFrame {
    std::uint64_t id = 0;
    ObjectId host;  // none for the process host
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    bool resumeNow = false;  // a child was entered or returned: the scheduler loop resumes `leaf` again
    bool running = false;
    bool killed = false;  // stopped while running; destroyed once it suspends
    bool finished = false;

    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t frameMark = 0;  // the frame it suspended in
    std::int64_t stepMark = 0;
    std::int64_t endOfFrameMark = 0;
    std::function<bool()> condition;
    std::uint64_t token = 0;
    bool signalled = false;
    std::uint64_t awaited = 0;
};

}  // namespace Detail

namespace {

using Detail::RoutineFrame;
using Detail::WaitKind;

struct Scheduler {
    // Ordered by start, so routines resume in the order they were started.
    std::map<std::uint64_t, std::unique_ptr<RoutineFrame>> frames;
    std::uint64_t nextId = 0;
    std::uint64_t nextToken = 0;
    std::int64_t endOfFramePasses = 0;
};

// Never destroyed: scenes torn down at process exit still stop their routines here.
Scheduler& TheScheduler() {
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

RoutineFrame* FindFrame(std::uint64_t id) {
    auto& frames = TheScheduler().frames;
    auto it = frames.find(id);
    return it == frames.end() ? nullptr : it->second.get();
}

// Destroys a routine that is not running: its coroutine frames (children included) without resuming them.
void Erase(std::uint64_t id) {
    auto& frames = TheScheduler().frames;
    auto it = frames.find(id);
    if (it == frames.end())
        return;
    std::unique_ptr<RoutineFrame> frame = std::move(it->second);
    frames.erase(it);
    // Destructors of the routine's locals may start or stop other routines: the record is out of the map.
    if (frame->root)
        frame->root.destroy();
}

void Stop(RoutineFrame& frame) {
    if (frame.running) {
        frame.killed = true;
    } else {
        Erase(frame.id);
    }
}

// Resumes a routine until it waits, ends or is stopped; children are entered and left in this loop.
void Run(RoutineFrame& frame) {
    const std::uint64_t id = frame.id;
    frame.running = true;
    frame.resumeNow = true;
    while (frame.resumeNow && !frame.killed) {
        frame.resumeNow = false;
        frame.wait = WaitKind::None;
        frame.leaf.resume();
    }
    frame.running = false;
    if (frame.finished || frame.killed)
        Erase(id);
}

void MarkSuspended(RoutineFrame& frame, WaitKind wait) {
    const Detail::Clock& c = Detail::TheClock();
    frame.wait = wait;
    frame.frameMark = c.frameCount;
    frame.stepMark = c.fixedStepCount;
    frame.endOfFrameMark = TheScheduler().endOfFramePasses;
}

bool ConditionHolds(RoutineFrame& frame, bool expected) {
    try {
        return static_cast<bool>(frame.condition()) == expected;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Exception: unknown error in a routine's wait condition");
    }
    frame.killed = true;  // a throwing condition ends its routine
    return false;
}

bool IsReady(RoutineFrame& frame, Detail::RoutinePass pass) {
    const Detail::Clock& c = Detail::TheClock();
    const bool laterFrame = c.frameCount > frame.frameMark;
    switch (pass) {
        case Detail::RoutinePass::FixedStep:
            return frame.wait == WaitKind::FixedStep && c.fixedStepCount > frame.stepMark;
        case Detail::RoutinePass::EndOfFrame:
            return frame.wait == WaitKind::EndOfFrame &&
                   TheScheduler().endOfFramePasses > frame.endOfFrameMark;
        case Detail::RoutinePass::Frame:
            break;
    }
    switch (frame.wait) {
        case WaitKind::NextFrame:
            return laterFrame;
        // A microsecond of slack: frame times are floats, and 5 x 0.02f falls a hair short of 0.1f.
        case WaitKind::Seconds:
            return laterFrame && c.scaledTime + 1e-6 >= frame.until;
        case WaitKind::RealSeconds:
            return laterFrame && c.unscaledTime + 1e-6 >= frame.until;
        case WaitKind::Until:
            return laterFrame && ConditionHolds(frame, true);
        case WaitKind::While:
            return laterFrame && ConditionHolds(frame, false);
        case WaitKind::Signal:
            return frame.signalled;
        case WaitKind::Routine: {
            const RoutineFrame* other = FindFrame(frame.awaited);
            return other == nullptr || other->finished || other->killed;
        }
        default:
            return false;
    }
}

}  // namespace

namespace Detail {

void EnterChild(RoutineFrame* frame, std::coroutine_handle<> child) {
    frame->leaf = child;
    frame->resumeNow = true;
}

void ReturnToParent(RoutineFrame* frame, std::coroutine_handle<> parent) {
    frame->leaf = parent;
    frame->resumeNow = true;
}

void FinishRoot(RoutineFrame* frame, std::exception_ptr error) {
    frame->finished = true;
    if (!error)
        return;
    // Nobody awaits a top-level routine: its error is logged and it simply ends.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Exception: unknown error in a routine");
    }
}

std::uint64_t WaitForSignal(RoutineFrame* frame) {
    MarkSuspended(*frame, WaitKind::Signal);
    frame->signalled = false;
    frame->token = ++TheScheduler().nextToken;
    return frame->token;
}

std::uint64_t FrameId(const RoutineFrame* frame) {
    return frame->id;
}

void Signal(std::uint64_t frameId, std::uint64_t token) {
    RoutineFrame* frame = FindFrame(frameId);
    if (frame && frame->wait == WaitKind::Signal && frame->token == token)
        frame->signalled = true;
}

void WaitForRoutine(RoutineFrame* frame, std::uint64_t routineId) {
    MarkSuspended(*frame, WaitKind::Routine);
    frame->awaited = routineId;
}

void RunRoutines(RoutinePass pass) {
    Scheduler& s = TheScheduler();
    if (pass == RoutinePass::EndOfFrame)
        s.endOfFramePasses++;
    std::vector<std::uint64_t> ids;
    ids.reserve(s.frames.size());
    for (const auto& [id, frame] : s.frames)
        ids.push_back(id);
    for (std::uint64_t id : ids) {
        RoutineFrame* frame = FindFrame(id);
        if (frame == nullptr || frame->running || frame->finished)
            continue;
        if (frame->host && Object::Find(frame->host) == nullptr) {
            Erase(id);  // its host is gone (a host always stops its routines; this is the safety net)
            continue;
        }
        // A wait condition is user code: it may stop this very routine, which must not vanish under it.
        frame->running = true;
        const bool ready = IsReady(*frame, pass);
        frame->running = false;
        if (frame->killed) {
            Erase(id);
        } else if (ready) {
            Run(*frame);
        }
    }
}

void StopEveryRoutine() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, frame] : TheScheduler().frames)
        ids.push_back(id);
    for (std::uint64_t id : ids) {
        if (RoutineFrame* frame = FindFrame(id))
            Stop(*frame);
    }
}

}  // namespace Detail

bool RoutineHandle::IsRunning() const {
    const RoutineFrame* frame = FindFrame(id_);
    return frame != nullptr && !frame->finished && !frame->killed;
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
    if (!routine.handle_) {
        Log::Error("StartRoutine: the routine is empty (already started or moved from)");
        return {};
    }
    // A host being destroyed may still start one: it ends with the host at the end of the frame.
    if (host != nullptr && !host->GetGameObject().ActiveInHierarchy()) {
        Log::Error("A routine cannot start on '{0}': its object is inactive", host->GetGameObject().Name());
        return {};
    }
    Scheduler& s = TheScheduler();
    auto frame = std::make_unique<RoutineFrame>();
    frame->id = ++s.nextId;
    frame->host = host ? host->Id() : ObjectId{};
    auto coroutine = routine.Release();
    coroutine.promise().frame = frame.get();
    frame->root = coroutine;
    frame->leaf = coroutine;
    RoutineFrame& started = *frame;
    s.frames.emplace(started.id, std::move(frame));
    const RoutineHandle handle(started.id);
    Run(started);  // at once, up to its first wait
    return handle;
}

void StopRoutine(RoutineHandle handle) {
    if (RoutineFrame* frame = FindFrame(handle.Id()))
        Stop(*frame);
}

void StopAllRoutines(const Component& host) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, frame] : TheScheduler().frames) {
        if (frame->host == host.Id())
            ids.push_back(id);
    }
    for (std::uint64_t id : ids) {
        if (RoutineFrame* frame = FindFrame(id))
            Stop(*frame);
    }
}

namespace Wait {

bool Awaiter::await_ready() const {
    if (kind == Kind::Until)
        return !condition || condition();
    if (kind == Kind::While)
        return !condition || !condition();
    return false;
}

void Awaiter::Suspend(Detail::RoutineFrame* frame) {
    const Detail::Clock& c = Detail::TheClock();
    switch (kind) {
        case Kind::NextFrame:
            MarkSuspended(*frame, WaitKind::NextFrame);
            break;
        case Kind::Seconds:
            MarkSuspended(*frame, WaitKind::Seconds);
            frame->until = c.scaledTime + seconds;
            break;
        case Kind::RealSeconds:
            MarkSuspended(*frame, WaitKind::RealSeconds);
            frame->until = c.unscaledTime + seconds;
            break;
        case Kind::Until:
            MarkSuspended(*frame, WaitKind::Until);
            frame->condition = condition;
            break;
        case Kind::While:
            MarkSuspended(*frame, WaitKind::While);
            frame->condition = condition;
            break;
        case Kind::FixedStep:
            MarkSuspended(*frame, WaitKind::FixedStep);
            break;
        case Kind::EndOfFrame:
            MarkSuspended(*frame, WaitKind::EndOfFrame);
            break;
    }
}

Awaiter NextFrame() {
    return Awaiter(Awaiter::Kind::NextFrame);
}
Awaiter Seconds(float scaledSeconds) {
    return Awaiter(Awaiter::Kind::Seconds, scaledSeconds);
}
Awaiter RealSeconds(float seconds) {
    return Awaiter(Awaiter::Kind::RealSeconds, seconds);
}
Awaiter Until(std::function<bool()> condition) {
    return Awaiter(Awaiter::Kind::Until, 0, std::move(condition));
}
Awaiter While(std::function<bool()> condition) {
    return Awaiter(Awaiter::Kind::While, 0, std::move(condition));
}
Awaiter FixedStep() {
    return Awaiter(Awaiter::Kind::FixedStep);
}
Awaiter EndOfFrame() {
    return Awaiter(Awaiter::Kind::EndOfFrame);
}

}  // namespace Wait

}  // namespace Engine
