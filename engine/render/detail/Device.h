#pragma once
// What the drawing device can do, filled in by the back end when it starts. The null back end keeps the
// defaults: a device that can do everything the settings may ask for.

#include <string>

namespace Engine::Detail {

struct Device {
    std::string renderer = "none";
    bool softwareRasteriser = false;
    int maxSamples = 8;
    bool anisotropy = true;
    int maxTextureSize = 16384;
};

Device& TheDevice();

}  // namespace Engine::Detail
