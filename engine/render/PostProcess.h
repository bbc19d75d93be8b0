#pragma once
// Screen effects a scene may switch on: a volume with a profile that holds each effect or not. The game's
// settings switch the effects present; an effect the profile lacks stays off.

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace Engine {

struct PostEffect {
    bool active = true;
    float intensity = 1;
    template <class F>
    void Fields(F& f) {
        f("Active", active);
        f("Intensity", intensity);
    }
};

class PostProcessProfile final : public Asset {
    ENGINE_ASSET(PostProcessProfile)
public:
    std::optional<PostEffect> AmbientOcclusion;
    std::optional<PostEffect> Bloom;
    std::optional<PostEffect> MotionBlur;

    template <class F>
    void Fields(F& f) {
        f("AmbientOcclusion", AmbientOcclusion);
        f("Bloom", Bloom);
        f("MotionBlur", MotionBlur);
    }
};

class PostProcessVolume final : public Component {
    ENGINE_COMPONENT(PostProcessVolume)
public:
    std::shared_ptr<PostProcessProfile> Profile;
    ~PostProcessVolume() override;

    // The effects of the first enabled volume with a profile, or none.
    static const PostProcessProfile* Active();

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Fields(F& f) {
        f("Profile", Profile);
    }
};

}  // namespace Engine
