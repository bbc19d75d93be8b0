#pragma once
// Records one car's run: every SkipTicksCount physics steps a sample of its pose, wheels, axle speeds,
// steering, engine speed and skid marks, and every hit it takes. The race scene carries one, switched off;
// whoever switches it on chooses the car with StartRecordReplay and saves with SaveReplay.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/race/replay/Replay.h"

#include <filesystem>

namespace Tarvik {

class CarController;
class VehicleVFX;
class VehicleDamageController;
struct DamageData;

class ReplayRecorder : public Engine::Component {
    ENGINE_COMPONENT(ReplayRecorder)

public:
    Tarvik::Replay Replay;
    std::int32_t SkipTicksCount = 12;
    std::int32_t Tick = 0;  // physics steps since the component was switched on
    Engine::Handle<CarController> Car;
    Engine::Handle<VehicleVFX> CarVFX;

    // The replay file: "Record.record" in the game's data folder.
    static std::filesystem::path ReplayPath();

    // A new, empty record for the car, whose hits are recorded from now on.
    void StartRecordReplay(CarController& car);
    // Writes the record over the file; false, with the reason logged, when it cannot be written.
    bool SaveReplay();

    template <class F>
    void Fields(F& f) {
        f("SkipTicksCount", SkipTicksCount);
    }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void TakeSample();
    void AddDamageData(const DamageData& data);
    Engine::EventToken damageToken_{};
    Engine::Handle<VehicleDamageController> damage_;
};

}  // namespace Tarvik
