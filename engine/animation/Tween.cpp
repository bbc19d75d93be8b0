/*
 * Runs tweens, which are records in one process-wide registry that Tween handles reach by id; a
 * handle whose record has ended does nothing. Creating the first tween hooks Update into the
 * runtime's animation step and Clear into its reset. Update moves each record through its delay,
 * captures the start value, applies eased values and, at the end, runs the callbacks and releases
 * the next tween of the chain. Getters, setters and callbacks may create or kill tweens, so walks
 * go over copied ids and look each one up again. Ended records stay in memory until the outermost
 * Update or Kill returns.
 */
#include "engine/animation/Tween.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

float EaseValue(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0. Both ends are returned exactly, whatever the
    // curve.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    constexpr float halfPi = Mathf::Pi * 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4 * t * t * t;
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(t * Mathf::Pi));
        // Overshoots before settling: at t = 0.5 the result is about 1.088, so setters can receive
        // values beyond the end value.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {

// Waiting means linked behind another tween and left out of Update. Delayed is the starting phase
// even with a delay of 0. Ended records only wait to be freed.
enum class Phase { Waiting, Delayed, Running, Ended };

struct Record {
    std::uint64_t id = 0;
    // The target is what Kill and IsTweening search by; the owner only limits the tween's life.
    // They start out as the same object.
    ObjectId target;
    ObjectId owner;
    // These flags tell a tween that was given no object from one whose object is gone.
    bool hasTarget = false;
    bool hasOwner = false;
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    Phase phase = Phase::Delayed;
    std::int64_t createdFrame = 0;
    std::uint64_t advancedInPass = 0;
    // Chain links are ids, with 0 for none, so a link to a record that has been freed is simply
    // not found.
    std::uint64_t next = 0;
    std::uint64_t previous = 0;
    std::function<void()> begin;             // captures the start value
    std::function<void(float, bool)> apply;  // eased fraction; true at the very end
    std::function<void()> finish;            // a call tween's action
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

struct Registry {
    // Records are held by pointer so that their addresses stay put when a callback adds tweens and
    // the vector grows; byId and the references in use depend on that.
    std::vector<std::unique_ptr<Record>> records;  // creation order
    std::unordered_map<std::uint64_t, Record*> byId;
    std::uint64_t nextId = 1;
    std::uint64_t pass = 0;
    int depth = 0;  // Update, Kill and Complete in progress; records are freed only at depth 0
    bool hooked = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Drops all tweens without running OnKill. The id counter goes on, so handles from before the
// clear cannot match later tweens.
void Clear() {
    Registry& reg = TheRegistry();
    // Only at the top: a callback cannot clear the list its caller walks.
    if (reg.depth > 0) {
        // Marking them ended stops them at once; the outermost Depth frees them when it closes.
        for (auto& r : reg.records)
            r->phase = Phase::Ended;
        return;
    }
    reg.byId.clear();
    reg.records.clear();
}

void EnsureHooked() {
    Registry& reg = TheRegistry();
    // The hooks stay in place across Clear. Adding Update a second time would advance tweens twice
    // per frame.
    if (reg.hooked)
        return;
    reg.hooked = true;
    Runtime::AnimationHook().Add([] { Tweens::Update(); });
    Runtime::ResetHook().Add([] { Clear(); });
}

Record* Find(std::uint64_t id) {
    if (id == 0)
        return nullptr;
    Registry& reg = TheRegistry();
    const auto it = reg.byId.find(id);
    return it == reg.byId.end() ? nullptr : it->second;
}

// Hides records that have ended but are not freed yet. This is what keeps callbacks from running
// twice when one of them kills its own tween.
Record* FindActive(std::uint64_t id) {
    Record* r = Find(id);
    return r && r->phase != Phase::Ended ? r : nullptr;
}

// Gone, or on its way out (a component's object being destroyed counts).
bool Alive(ObjectId id) {
    const Object* o = Object::Find(id);
    if (!o || o->IsDestroying())
        return false;
    const auto* component = dynamic_cast<const Component*>(o);
    return !component || !component->GetGameObject().IsDestroying();
}

// Both the owner and the target have to be alive; a tween without either lives until it ends or is
// killed.
bool OwnerAlive(const Record& r) {
    return (!r.hasOwner || Alive(r.owner)) && (!r.hasTarget || Alive(r.target));
}

void Sweep() {
    Registry& reg = TheRegistry();
    if (reg.depth > 0)
        return;
    std::erase_if(reg.records, [&reg](const std::unique_ptr<Record>& r) {
        if (r->phase != Phase::Ended)
            return false;
        // The map holds plain pointers, so its entry has to go together with the record.
        reg.byId.erase(r->id);
        return true;
    });
}

// Keeps records alive while callbacks run and frees the ended ones when the outermost call returns.
struct Depth {
    Depth() { TheRegistry().depth++; }
    ~Depth() {
        // Lowered first, since Sweep does nothing while the depth is above 0.
        TheRegistry().depth--;
        Sweep();
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
};

void Invoke(const std::function<void()>& callback) {
    if (!callback)
        return;
    // A copy: the callback may replace or free the one it was stored in.
    const std::function<void()> call = callback;
    // An exception stops here, so the callbacks after this one and the rest of the frame's tweens
    // still run.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Exception: unknown error in a tween callback");
    }
}

// Ends the tween and the rest of its chain without completing; `notify` runs the OnKill callbacks.
void EndKilled(std::uint64_t id, bool notify) {
    // For a chain A, B, C, killing A ends all three in that order, while killing B leaves A
    // running to its own end.
    while (Record* r = FindActive(id)) {
        r->phase = Phase::Ended;
        const bool run = notify && OwnerAlive(*r);
        const std::function<void()> onKill = run ? r->onKill : nullptr;
        // Read before the callback, which may change the registry.
        id = r->next;
        Invoke(onKill);
    }
}

void Advance(Record& r, float dt);

// The tween reached its end: callbacks, then the next tween of the chain, which takes over the time left
// beyond the end (`carry`, negative outside the frame step) so that a chain lasts the sum of its tweens.
void Finish(std::uint64_t id, float carry) {
    Record* r = FindActive(id);
    if (!r)
        return;
    // Set before the callbacks, so that a Kill or Complete from inside them finds nothing left to
    // end.
    r->phase = Phase::Ended;
    const bool run = OwnerAlive(*r);
    const std::function<void()> finish = run ? r->finish : nullptr;
    const std::function<void()> onComplete = run ? r->onComplete : nullptr;
    const std::function<void()> onKill = run ? r->onKill : nullptr;
    const std::uint64_t next = r->next;
    // A tween that completes also runs OnKill, after OnComplete. If the owner is gone none of the
    // three runs, yet the chain goes on.
    Invoke(finish);
    Invoke(onComplete);
    Invoke(onKill);
    // Looked up only now, because a callback may have killed the follower.
    Record* n = FindActive(next);
    if (!n || n->phase != Phase::Waiting)
        return;
    n->phase = Phase::Delayed;
    n->previous = 0;
    // A duration of 0.5 passed at 0.53 starts the follower 0.03 in. After a forced completion the
    // follower waits for a later Update instead.
    if (carry >= 0) {
        n->advancedInPass = TheRegistry().pass;
        Advance(*n, carry);
    }
}

// The start value is read here, after the delay and after any tween before it in the chain, so a
// follower starts from where the last one left the property.
void Begin(Record& r) {
    r.phase = Phase::Running;
    if (r.begin)
        r.begin();
}

void Advance(Record& r, float dt) {
    const std::uint64_t id = r.id;
    if (r.phase == Phase::Delayed) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay)
            return;
        // Time beyond the delay counts towards the tween: a delay of 0.3 reached at 0.35 leaves
        // 0.05 to run.
        dt = r.delayElapsed - r.delay;
        Begin(r);
    }
    // The getter called by Begin may have killed this tween.
    if (r.phase != Phase::Running)
        return;
    r.elapsed += dt;
    // A duration of 0 ends on the first step, which also avoids dividing by it.
    const bool atEnd = !(r.duration > 0) || r.elapsed >= r.duration;
    const float t = atEnd ? 1.0f : r.elapsed / r.duration;
    if (r.apply)
        r.apply(EaseValue(r.ease, t), atEnd);
    // Finish looks the id up again and does nothing if the setter has killed the tween. With a
    // duration of 0 the whole step is carried on.
    if (atEnd)
        Finish(id, r.duration > 0 ? r.elapsed - r.duration : r.elapsed);
}

// Kills or completes one tween. When its owner is gone it ends without callbacks, even if
// completion was asked for.
void KillOne(std::uint64_t id, bool complete) {
    Record* r = FindActive(id);
    if (!r)
        return;
    if (!OwnerAlive(*r)) {
        EndKilled(id, false);
        return;
    }
    if (!complete) {
        EndKilled(id, true);
        return;
    }
    // A tween that is still delayed or waiting is begun first, so its getter runs before the end
    // value is set.
    if (r->phase != Phase::Running)
        Begin(*r);
    if (r->apply)
        r->apply(1.0f, true);
    Finish(id, -1);
}

Record& NewRecord(const Object* owner, float duration) {
    EnsureHooked();
    Registry& reg = TheRegistry();
    auto record = std::make_unique<Record>();
    record->id = reg.nextId++;
    if (owner) {
        record->target = owner->Id();
        record->owner = owner->Id();
        record->hasTarget = true;
        record->hasOwner = true;
    }
    // Negative, infinite and NaN durations become 0, so such a tween ends on its first step.
    record->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    // Update skips a tween in the frame that created it, so its time starts counting with the next
    // frame.
    record->createdFrame = Time::FrameCount();
    Record& r = *record;
    reg.byId[r.id] = &r;
    reg.records.push_back(std::move(record));
    return r;
}

// The fraction is not clamped: an overshoot of 1.088 between 0 and 10 gives 10.88.
float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 LerpValue(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color LerpValue(Color a, Color b, float t) {
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

template <class T>
Tween MakeTween(const Object* owner, std::function<T()> getter, std::function<void(T)> setter, T end,
                float duration) {
    Record& r = NewRecord(owner, duration);
    // One shared cell links the two callbacks: begin writes the start value and apply reads it at
    // each step.
    auto start = std::make_shared<T>();
    r.begin = [getter = std::move(getter), start] {
        // Without a getter the start keeps its initial value, which is 0 for a float tween.
        if (getter)
            *start = getter();
    };
    r.apply = [setter = std::move(setter), start, end](float eased, bool atEnd) {
        if (setter)
            setter(atEnd ? end : LerpValue(*start, end, eased));
    };
    return Tween(r.id);
}

// A transform tween: the target is the transform's object, read through a handle.
template <class T, class Get, class Set>
Tween TransformTween(Transform& target, T end, float duration, Get get, Set set) {
    // The tween is registered under the game object, not the transform; the Transform versions of
    // Kill and IsTweening look there too.
    GameObject& object = target.GetGameObject();
    const Handle<GameObject> handle(object);
    return MakeTween<T>(
        &object, [handle, get] { return get(handle->GetTransform()); },
        [handle, set](T v) { set(handle->GetTransform(), v); }, end, duration);
}

}  // namespace

// Also true while the tween waits or is delayed. It turns false as soon as the owner or target is
// gone, before Update gets to ending the record.
bool Tween::IsActive() const {
    const Record* r = FindActive(id_);
    return r && OwnerAlive(*r);
}

bool Tween::IsPlaying() const {
    const Record* r = FindActive(id_);
    return r && r->phase == Phase::Running && OwnerAlive(*r);
}

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = FindActive(id_))
        r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Only read while the tween has not begun; later changes have no effect.
    if (Record* r = FindActive(id_))
        r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Record* r = FindActive(id_))
        r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetOwner(const Object& owner) {
    if (Record* r = FindActive(id_)) {
        // The target stays as it was, so Kill on it still finds the tween, and its destruction
        // still ends it.
        r->owner = owner.Id();
        r->hasOwner = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = FindActive(id_))
        r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (Record* r = FindActive(id_))
        r->onKill = std::move(callback);
    return *this;
}

// Returns the follower, so a.Then(b).Then(c) plays a, b, c. The follower leaves Update's list
// until Finish releases it.
Tween Tween::Then(Tween next) {
    Record* r = FindActive(id_);
    Record* n = FindActive(next.id_);
    if (!n)
        return next;
    // On a refusal the second tween is left unlinked to this one and goes on as it was.
    if (!r || n == r || n->phase == Phase::Running || n->previous != 0) {
        Log::Error("A tween follows one other that has not ended, and only before it began");
        return next;
    }
    if (r->next != 0)
        EndKilled(r->next, true);  // one follower: a new one replaces the old
    r->next = n->id;
    n->previous = r->id;
    n->phase = Phase::Waiting;
    return next;
}

void Tween::Kill(bool complete) {
    // Keeps the records in memory until the callbacks run by this kill have returned.
    const Depth depth;
    KillOne(id_, complete);
}

void Tween::Complete() {
    Kill(true);
}

Wait::Awaiter Tween::WaitForEnd() const {
    const std::uint64_t id = id_;
    // Captures the id rather than the handle's address, so the handle may go away. The wait ends
    // on completion, on a kill and when the owner dies.
    return Wait::Until([id] { return !Tween(id).IsActive(); });
}

Tween Tweens::To(const Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration) {
    return MakeTween<float>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(const Object* owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                 Vector2 end, float duration) {
    return MakeTween<Vector2>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(const Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 Vector3 end, float duration) {
    return MakeTween<Vector3>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(const Object* owner, std::function<Color()> getter, std::function<void(Color)> setter,
                 Color end, float duration) {
    return MakeTween<Color>(owner, std::move(getter), std::move(setter), end, duration);
}

// The wait is the duration of a tween that sets nothing. Completing it early runs the callback at
// once; a plain kill drops the callback.
Tween Tweens::Call(const Object* owner, float seconds, std::function<void()> callback) {
    Record& r = NewRecord(owner, seconds);
    r.finish = std::move(callback);
    return Tween(r.id);
}

Tween Tweens::Scale(Transform& target, Vector3 end, float duration) {
    return TransformTween(
        target, end, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween Tweens::Scale(Transform& target, float end, float duration) {
    return Scale(target, Vector3(end, end, end), duration);
}

Tween Tweens::LocalPosition(Transform& target, Vector3 end, float duration) {
    return TransformTween(
        target, end, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween Tweens::Position(Transform& target, Vector3 end, float duration) {
    return TransformTween(
        target, end, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween Tweens::LocalEulerAngles(Transform& target, Vector3 end, float duration) {
    // Each angle is interpolated as a plain number, not along the shortest turn: 350 to 10 passes
    // through 180.
    return TransformTween(
        target, end, duration, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
}

int Tweens::Kill(const Object& target, bool complete) {
    const Depth depth;
    // Ids are copied first, because callbacks can add records and so invalidate a walk over the
    // list.
    std::vector<std::uint64_t> ids;
    for (const auto& r : TheRegistry().records)
        if (r->phase != Phase::Ended && r->hasTarget && r->target == target.Id())
            ids.push_back(r->id);
    int ended = 0;
    for (const std::uint64_t id : ids) {
        // Followers that went down with an earlier tween are not counted: killing a chain of two
        // on one target returns 1, completing it returns 2.
        if (FindActive(id)) {
            KillOne(id, complete);
            ended++;
        }
    }
    return ended;
}

int Tweens::Kill(const Transform& target, bool complete) {
    return Kill(target.GetGameObject(), complete);
}

void Tweens::KillAll(bool complete) {
    const Depth depth;
    // Tweens that the callbacks start are not in this list and survive.
    std::vector<std::uint64_t> ids;
    for (const auto& r : TheRegistry().records)
        if (r->phase != Phase::Ended)
            ids.push_back(r->id);
    for (const std::uint64_t id : ids)
        KillOne(id, complete);
}

bool Tweens::IsTweening(const Object& target) {
    // Waiting and delayed tweens count as well.
    for (const auto& r : TheRegistry().records)
        if (r->phase != Phase::Ended && r->hasTarget && r->target == target.Id())
            return true;
    return false;
}

bool Tweens::IsTweening(const Transform& target) {
    return IsTweening(target.GetGameObject());
}

int Tweens::ActiveCount() {
    int n = 0;
    for (const auto& r : TheRegistry().records)
        n += r->phase != Phase::Ended ? 1 : 0;
    return n;
}

void Tweens::Update() {
    Registry& reg = TheRegistry();
    const Depth depth;
    reg.pass++;
    const std::int64_t frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    std::vector<std::uint64_t> ids;
    ids.reserve(reg.records.size());
    // Waiting tweens are left out; those released during this pass get their share of the frame
    // through Finish.
    for (const auto& r : reg.records)
        if (r->phase == Phase::Delayed || r->phase == Phase::Running)
            ids.push_back(r->id);
    for (const std::uint64_t id : ids) {
        Record* r = FindActive(id);
        // Started this frame, or taken over the rest of this frame from the tween before it in its chain.
        if (!r || r->phase == Phase::Waiting || r->createdFrame == frame || r->advancedInPass == reg.pass)
            continue;
        if (!OwnerAlive(*r)) {
            // Ends the rest of the chain too, without OnKill.
            EndKilled(id, false);
            continue;
        }
        r->advancedInPass = reg.pass;
        try {
            Advance(*r, r->unscaled ? real : scaled);
        } catch (const std::exception& e) {
            Log::Exception(e);
            // Reached when a getter or setter throws, since Invoke catches what callbacks throw.
            // Ending the tween keeps it from throwing again each frame, and the loop goes on with
            // the others.
            EndKilled(id, false);
        }
    }
}

}  // namespace Engine
