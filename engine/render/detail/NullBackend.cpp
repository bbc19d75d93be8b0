/*
 * Supplies a back end that starts without needing a context, draws nothing, leaves the frame
 * statistics as they were and answers every pixel read with false, its outputs untouched.
 */
#include "engine/render/detail/Backend.h"

namespace Engine::Detail {
namespace {

class NullBackend final : public Backend {
public:
    bool Start(std::string&) override { return true; }
    void Stop() override {}
    std::string Description() const override { return "none"; }
    void Draw(const FramePlan&, bool, FrameStats&) override {}
    bool ReadPixels(int, std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace Engine::Detail
