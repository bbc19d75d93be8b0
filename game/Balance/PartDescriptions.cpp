#include "game/Balance/PartDescriptions.h"

#include "game/core/ArrayExtensions.h"

namespace Tarvik {

const std::string& DecalDescription::NameID() const {
    if (_NameID.empty()) {
        _NameID = std::string(ToString(DecalTag));
    }
    return _NameID;
}

Engine::Operation<std::shared_ptr<Engine::Texture2D>> DecalDescription::LoadTexture() {
    using Op = Engine::Operation<std::shared_ptr<Engine::Texture2D>>;
    if (auto live = LoadedTexture.lock()) {
        return Op::FromResult(std::move(live));
    }
    if (!Handle.IsValid()) {
        if (!DecalTexture.HasAsset()) {
            return Op::FromResult(nullptr);
        }
        Handle = Engine::Assets::LoadAsync<Engine::Texture2D>(DecalTexture.Asset());
    }
    if (IsLoaded()) {
        auto texture = Handle.Result();
        LoadedTexture = texture;
        return Op::FromResult(std::move(texture));
    }
    if (Handle.IsDone()) {
        return Op::FromResult(nullptr);  // a failed load stays failed
    }
    // The description may be released while its picture loads: hold it weakly. The callback is held by the
    // load itself, so it reads the finished load from its argument (a copy of the handle would keep a load
    // that never ends alive for ever).
    Op op = Op::Create();
    std::weak_ptr<Engine::Asset> weakSelf = weak_from_this();
    Handle.GetOperation().OnCompletedAlways([weakSelf, op](const auto& finished) mutable {
        auto texture =
            finished.Succeeded() ? std::dynamic_pointer_cast<Engine::Texture2D>(finished.Result()) : nullptr;
        if (auto self = std::static_pointer_cast<DecalDescription>(weakSelf.lock())) {
            self->LoadedTexture = texture;
        }
        op.Succeed(std::move(texture));
    });
    return op;
}

std::string EngineSoundsList::GetEngineSound(float partsLevelLerp) const {
    return ArrayExtensions::GetFromPercent(EngineSounds, partsLevelLerp);
}

void DecalDescription::UnloadTexture() {
    if (IsLoaded() && DecalID > 0) {
        Engine::Assets::Release(Handle);
    }
}

}  // namespace Tarvik
