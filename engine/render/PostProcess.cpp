/*
 * Enabled volumes stand in one list in the order they were enabled, and Active() searches it from
 * the front on each call.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<PostProcessVolume*>& Volumes() {
    static auto* volumes = new std::vector<PostProcessVolume*>;  // never destroyed, as the render world
    return *volumes;
}

}  // namespace

PostProcessVolume::~PostProcessVolume() {
    std::erase(Volumes(), this);
}

const PostProcessProfile* PostProcessVolume::Active() {
    for (const PostProcessVolume* volume : Volumes()) {
        // A volume without a profile is passed over, so one enabled later can still supply the
        // effects.
        if (volume->Profile)
            return volume->Profile.get();
    }
    return nullptr;
}

void PostProcessVolume::OnEnable() {
    Volumes().push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(Volumes(), this);
}

}  // namespace Engine
