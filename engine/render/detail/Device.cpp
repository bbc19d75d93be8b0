/*
 * Hands out the one Device, built with its defaults on first use.
 */
#include "engine/render/detail/Device.h"

namespace Engine::Detail {

Device& TheDevice() {
    static Device device;
    return device;
}

}  // namespace Engine::Detail
