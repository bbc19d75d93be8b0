#pragma once
// The result of asynchronous work (an asset load, a file write, a service call): running, then succeeded
// with a value or failed with a message. Completion callbacks run on the main thread from the runtime's
// dispatch, never inside the call that completes the operation, and are skipped when their owner is gone.
// Routines can co_await an operation: a finished one does not suspend.
// Succeed and Fail belong on the main thread; a worker thread hands its result over with PostToMainThread.

#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class OperationStatus { Running, Succeeded, Failed };

namespace Detail {
// Queues a continuation for the next dispatch on the main thread (Runtime runs them in order).
void PostToMainThread(std::function<void()> work);
}  // namespace Detail

template <class T>
class Operation {
    struct State;

public:
    // An invalid operation: IsValid() is false, as for a handle whose load never started.
    Operation() = default;

    static Operation Create() {
        Operation op;
        op.state_ = std::make_shared<State>();
        return op;
    }
    static Operation FromResult(T value) {
        auto op = Create();
        op.Succeed(std::move(value));
        return op;
    }
    static Operation FromError(std::string message) {
        auto op = Create();
        op.Fail(std::move(message));
        return op;
    }

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->status != OperationStatus::Running; }
    bool Succeeded() const { return state_ && state_->status == OperationStatus::Succeeded; }
    OperationStatus Status() const { return state_ ? state_->status : OperationStatus::Failed; }
    // The value once succeeded; before that (a caller error) a default value, never undefined behaviour.
    const T& Result() const {
        if (!Succeeded())
            return Fallback<T>();
        return *state_->value;
    }
    const std::string& Error() const { return state_ ? state_->error : Fallback<std::string>(); }

    void Succeed(T value) {
        if (!state_ || IsDone())
            return;
        state_->value = std::move(value);
        Finish(OperationStatus::Succeeded);
    }
    void Fail(std::string message) {
        if (!state_ || IsDone())
            return;
        state_->error = std::move(message);
        Finish(OperationStatus::Failed);
    }

    // Runs `callback` after completion (in a later dispatch when already done). The owner's death cancels it.
    void OnCompleted(const Object& owner, std::function<void(const Operation&)> callback) const {
        AddCallback(owner.Id(), true, std::move(callback));
    }
    // A completion that belongs to no object: it runs however long it takes.
    void OnCompletedAlways(std::function<void(const Operation&)> callback) const {
        AddCallback(ObjectId{}, false, std::move(callback));
    }

    // Called by the routine machinery when a routine awaits this operation. `resume` only marks the routine
    // ready; the scheduler resumes it at its next pass, so completing an operation never re-enters a routine.
    void AddResumer(std::function<void()> resume) const {
        if (!state_ || IsDone()) {
            resume();
            return;
        }
        state_->resumers.push_back(std::move(resume));
    }

    bool operator==(const Operation& o) const { return state_ == o.state_; }

private:
    template <class V>
    static const V& Fallback() {
        static const V none{};
        return none;
    }

    struct Pending {
        ObjectId owner;
        bool owned = false;
        std::function<void(const Operation&)> callback;
    };
    struct State {
        OperationStatus status = OperationStatus::Running;
        std::optional<T> value;
        std::string error;
        std::vector<Pending> callbacks;
        std::vector<std::function<void()>> resumers;
    };

    void AddCallback(ObjectId owner, bool owned, std::function<void(const Operation&)> callback) const {
        if (!state_)
            return;
        Pending p{owner, owned, std::move(callback)};
        if (IsDone()) {
            Post(std::move(p));
        } else {
            state_->callbacks.push_back(std::move(p));
        }
    }
    void Post(Pending p) const {
        Operation self = *this;
        Detail::PostToMainThread([self, p = std::move(p)]() {
            if (p.owned && Object::Find(p.owner) == nullptr)
                return;
            p.callback(self);
        });
    }
    void Finish(OperationStatus status) {
        state_->status = status;
        auto callbacks = std::move(state_->callbacks);
        auto resumers = std::move(state_->resumers);
        state_->callbacks.clear();
        state_->resumers.clear();
        for (auto& p : callbacks)
            Post(std::move(p));
        for (auto& r : resumers)
            r();
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine
