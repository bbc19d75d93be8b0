#pragma once
// A drawing back end: carries out a frame plan. The null back end does nothing; the GL one draws.

#include "engine/render/detail/FramePlan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct FrameStats;
}

namespace Engine::Detail {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Start(std::string& error) = 0;
    virtual void Stop() = 0;
    virtual std::string Description() const = 0;
    // Draws the plan into the output and, when `present`, shows it.
    virtual void Draw(const FramePlan& plan, bool present, FrameStats& stats) = 0;
    // The output of the last Draw on a display, RGBA rows from the top.
    virtual bool ReadPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

std::unique_ptr<Backend> MakeNullBackend();
std::unique_ptr<Backend> MakeGlBackend();

}  // namespace Engine::Detail
