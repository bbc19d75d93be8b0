#pragma once
// Tweens: a value moved from where it stands to an end over a duration, once per frame after LateUpdate.
//
//     Tweens::Scale(panel, Vector3::One(), 0.3f).SetUnscaled().OnComplete([this] { OnOpened(); });
//
// A tween has a target (the object whose value it moves; Kill(target) finds it) and an owner (by default the
// target). It ends silently, without callbacks, as soon as either is destroyed or being destroyed, so its
// callbacks never reach a dead object. A tween captures its start value when it begins (after its delay), so
// tweens chained with Then continue from where the previous one left the value.
//
// Scaled tweens advance with the frame's scaled time and stand still at time scale 0; unscaled ones advance
// with real time. The default ease is quadratic ease-out.
//
// Ending: a tween completes (the value reaches its end, OnComplete runs, the next tween of its chain starts)
// or is killed (the value stays where it is; the rest of its chain is killed too). OnKill runs in both cases,
// and WaitForEnd releases a routine in both cases, so killing every tween strands nobody. Callbacks may
// start, kill or complete tweens, also their own.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>

namespace Engine {

class GameObject;
class Transform;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

// The eased fraction of t in 0..1 (OutBack overshoots 1 on the way).
float EaseValue(Ease ease, float t);

// Refers to a tween; reads as inactive once it ended. Setters change a tween that is still active and return
// the handle, so that they chain; on an ended tween they do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}

    // Not yet ended: waiting for its chain, in its delay, or running.
    bool IsActive() const;
    // Began moving (its delay is over and its chain reached it).
    bool IsPlaying() const;
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Real time instead of scaled time.
    Tween& SetUnscaled(bool unscaled = true);
    // The tween then also ends with this object.
    Tween& SetOwner(const Object& owner);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    // `next` waits until this tween completes, then starts (with its own delay). Returns `next`, so a chain
    // reads a.Then(b).Then(c). A tween can follow only one other; `next` must not have begun.
    Tween Then(Tween next);

    // Ends the tween; with `complete` it first jumps to its end as Complete does.
    void Kill(bool complete = false);
    // Jumps to the end value at once, runs OnComplete and starts the next tween of the chain.
    void Complete();

    // Awaitable in a routine: resumes once the tween has ended, completed or killed.
    Wait::Awaiter WaitForEnd() const;

private:
    std::uint64_t id_ = 0;
};

class Tweens {
public:
    // Moves a value read by `getter` and written by `setter` to `end`. `owner` (none: the process) is also
    // the target that Kill finds.
    static Tween To(const Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
    static Tween To(const Object* owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration);
    static Tween To(const Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(const Object* owner, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color end, float duration);
    // Calls `callback` after `seconds`: a tween with no value, to chain or to kill with its owner.
    static Tween Call(const Object* owner, float seconds, std::function<void()> callback);

    // Transform tweens; their target is the transform's object.
    static Tween Scale(Transform& target, Vector3 end, float duration);
    static Tween Scale(Transform& target, float end, float duration);
    static Tween LocalPosition(Transform& target, Vector3 end, float duration);
    static Tween Position(Transform& target, Vector3 end, float duration);
    static Tween LocalEulerAngles(Transform& target, Vector3 end, float duration);

    // Ends every active tween of the target (a transform's tweens target its object); with `complete` each
    // first jumps to its end. Returns how many ended.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int Complete(const Object& target) { return Kill(target, true); }
    static void KillAll(bool complete = false);

    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& target);
    static int ActiveCount();

    // The frame's step, on the runtime's animation hook; public for the hook only.
    static void Update();
};

}  // namespace Engine
