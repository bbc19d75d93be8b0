#pragma once
// References to heavy assets (car and wheel models, pictures) by address, so that only what is shown is in
// memory. A reference loads its asset on demand, caches it, lets overlapping requests share one load, and
// releases it again. In content a reference is written as {"Asset": "<address>"}.
//
// Completions capture the reference's shared state, not the reference, so a reference destroyed while its
// load runs leaves nothing dangling; the waiting callers still receive the loaded object.

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/Operation.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class Texture2D;
}

namespace Tarvik {

// An address that can name an asset below the content folder: not empty, relative, without "..".
inline bool IsValidAssetKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        if (key.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

template <class T>
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string asset) : asset_(std::move(asset)) {}
    // A copy names the same asset but loads on its own.
    AssetReference(const AssetReference& other) : asset_(other.asset_) {}
    AssetReference& operator=(const AssetReference& other) {
        if (this != &other) {
            asset_ = other.asset_;
            state_ = std::make_shared<State>();
        }
        return *this;
    }

    // The address of the asset; may be empty.
    const std::string& Asset() const { return asset_; }
    bool HasAsset() const { return IsValidAssetKey(asset_); }
    // The loaded asset; none before a successful load and after Unload.
    const std::shared_ptr<T>& Result() const { return state_->result; }

    // Completes with the asset, or with none for an absent reference or a failed load (a failed load stays
    // failed: later calls complete with none at once). A request during a running load waits on it.
    Engine::Operation<std::shared_ptr<T>> Load() {
        using Op = Engine::Operation<std::shared_ptr<T>>;
        if (!HasAsset()) {
            return Op::FromResult(nullptr);
        }
        State& state = *state_;
        if (state.result) {
            return Op::FromResult(state.result);
        }
        if (!state.handle.IsValid()) {
            state.handle = Engine::Assets::LoadAsync<T>(asset_);
        }
        if (state.handle.IsDone()) {
            if (state.handle.Succeeded()) {
                state.result = state.handle.Result();
            }
            return Op::FromResult(state.result);
        }
        Op op = Op::Create();
        std::weak_ptr<State> weak = state_;
        // The callback is held by the load itself, so it reads the finished load from its argument: a copy of
        // the handle in it would keep a load that never ends alive for ever.
        state.handle.GetOperation().OnCompletedAlways([weak, op](const auto& finished) mutable {
            std::shared_ptr<T> result;
            if (auto alive = weak.lock()) {
                if (alive->handle.IsValid() && alive->handle.IsDone() && alive->handle.Succeeded()) {
                    alive->result = alive->handle.Result();
                }
                result = alive->result;
            } else if (finished.Succeeded()) {
                result = std::dynamic_pointer_cast<T>(finished.Result());
            }
            op.Succeed(std::move(result));
        });
        return op;
    }

    // Releases a successful load and forgets the asset; does nothing while loading, after a failure or
    // before any load.
    void Unload() {
        State& state = *state_;
        if (!state.handle.IsValid() || !state.handle.IsDone() || !state.handle.Succeeded()) {
            return;
        }
        state.result = nullptr;
        Engine::Assets::Release(state.handle);
    }

    template <class F>
    void Fields(F& f) {
        f("Asset", asset_);
    }

private:
    struct State {
        Engine::AssetHandle<T> handle;
        std::shared_ptr<T> result;
    };

    std::string asset_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Object templates (prefabs and models) and pictures. Code that loads a picture includes the renderer's
// texture header.
using GameObjectAssetRef = AssetReference<Engine::ObjectTemplate>;
using SpriteAssetRef = AssetReference<Engine::Texture2D>;
using TextureAssetRef = AssetReference<Engine::Texture2D>;

}  // namespace Tarvik
