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
    // The description may be released while its picture loads: hold it weakly, the handle by value.
    Op op = Op::Create();
    std::weak_ptr<Engine::Asset> weakSelf = weak_from_this();
    Engine::AssetHandle<Engine::Texture2D> waited = Handle;
    Handle.GetOperation().OnCompletedAlways([weakSelf, waited, op](const auto&) mutable {
        auto texture = waited.Result();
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
