/*
 * Turns a car's sideways slides into points, one physics step at a time. UpdateStatistics waits
 * until a slide has lasted long enough, then hands the following steps to InDriftUpdate, which
 * scores until the grace time runs out. Timer serves both waits, so it is cleared on each change
 * between them. Finish, reset and collision events can close a drift between steps; they too go
 * through EndDrift, the one place that banks CurrentScore.
 */
#include "game/race/regime/DriftStatistics.h"

#include "engine/physics/Collision.h"
#include "game/Balance/B.h"
#include "game/Balance/DriftProgressSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/core/MaskExtentions.h"
#include "game/core/MathExtentions.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// A balance asset without drift settings scores with the record's defaults.
const GameBalance::DriftProgressSettings& DefaultSettings() {
    static const GameBalance::DriftProgressSettings defaults;
    return defaults;
}

}  // namespace

DriftStatistics::DriftStatistics(CarController& car, std::string name) : CarStatistics(car, std::move(name)) {
    // The callbacks capture this while the car can outlive the record, so the destructor must
    // remove both by token.
    resetToken_ = car.ResetVehicleAction.AddAction([this] { EndDrift(); }, Order::Normal);
    collisionToken_ =
        car.CollisionAction.Add([this](VehicleController& vehicle, const Engine::Collision& collision) {
            CollisionCar(vehicle, collision);
        });
    // No token is kept here: the positioning belongs to this record and goes with it.
    CarPosition->OnFinishRaceAction.Add([this] {
        if (InDrift)
            EndDrift();
    });
    CurrentMultiplier = 1;
    WaitEndDriftTime = IsAI ? Settings().WaitEndDriftTimeAI : Settings().WaitEndDriftTime;
}

DriftStatistics::~DriftStatistics() {
    if (CarController* car = Car.Get()) {
        car->ResetVehicleAction.RemoveAction(resetToken_);
        car->CollisionAction.Remove(collisionToken_);
    }
}

const GameBalance::DriftProgressSettings& DriftStatistics::Settings() {
    const auto& settings = B::GameSettings().DriftSettings;
    return settings ? *settings : DefaultSettings();
}

float DriftStatistics::MultiplierProcent() const {
    return MathExtentions::SafeDiv(CurrentMultiplierScore, Settings().MinScoreForIncMultiplier);
}

float DriftStatistics::AbsCarVelocityAngle() const {
    const CarController* car = Car.Get();
    return car ? std::abs(car->VelocityAngle) : 0;
}

void DriftStatistics::UpdateStatistics() {
    CarStatistics::UpdateStatistics();
    const CarController* car = Car.Get();
    if (!car || IsFinished())
        return;
    if (InDrift) {
        InDriftUpdate();
        return;
    }
    const auto& settings = Settings();
    const float angle = AbsCarVelocityAngle();
    // The entry limits are strict, while InDriftUpdate still scores at a value exactly on a limit.
    const bool inside = NeedCalcelateDriftPoint() && angle > settings.MinAngle && angle < settings.MaxAngle &&
                        car->CurrentSpeed > settings.MinSpeed;
    if (inside) {
        if (Timer > settings.WaitDriftTime) {
            // Timer now starts counting grace time. Scoring begins with the next step, through
            // InDriftUpdate.
            Timer = 0;
            SetDrift(true);
            DriftDirection = car->VelocityAngle < 0 ? -1 : 1;
        } else {
            Timer += FixedStep();
            DriftTimeProcent = MathExtentions::SafeDiv(Timer, settings.WaitDriftTime);
        }
    } else {
        DriftTimeProcent = 0;
        CurrentMultiplierScore = 0;
        // One step outside the limits restarts the entry wait, so only an unbroken slide becomes a
        // drift.
        Timer = 0;
    }
}

void DriftStatistics::InDriftUpdate() {
    const CarController* car = Car.Get();
    if (!car)
        return;
    const auto& settings = Settings();
    const float angle = AbsCarVelocityAngle();
    const bool outside = !NeedCalcelateDriftPoint() || angle < settings.MinAngle ||
                         angle > settings.MaxAngle || car->CurrentSpeed < settings.MinSpeed;
    if (outside) {
        if (Timer > WaitEndDriftTime) {
            EndDrift();
        } else {
            Timer += FixedStep();
            DriftTimeProcent = 1 - MathExtentions::SafeDiv(Timer, WaitEndDriftTime);
        }
        // Leaving the limits costs the progress towards the next multiplier at once, even if the
        // drift is resumed within the grace time.
        CurrentMultiplierScore = 0;
        return;
    }
    Timer = 0;
    DriftTimeProcent = 1;
    // At half of MaxAngle, speed 20, a step of 0.02 s and 10 points a meter, the gain is 0.5 * 0.4
    // * 10 = 2. With multiplier 3, CurrentScore grows by 6 and CurrentMultiplierScore by 2.
    const float gain = MathExtentions::SafeDiv(angle, settings.MaxAngle) * (car->CurrentSpeed * FixedStep()) *
                       settings.ScorePerMeter;
    CurrentScore += gain * static_cast<float>(CurrentMultiplier);
    CurrentMultiplierScore += gain;
    if (CurrentMultiplierScore > settings.MinScoreForIncMultiplier) {
        CurrentMultiplierScore = 0;
        // The inner max keeps the multiplier at 1 when the settings give a maximum below 1.
        CurrentMultiplier = std::min(CurrentMultiplier + 1, std::max(1, settings.MaxMultiplier));
    }
    const int side = car->VelocityAngle < 0 ? -1 : 1;
    // Swinging to the other side keeps the score and the multiplier, but progress to the next
    // multiplier starts over.
    if (side != DriftDirection) {
        DriftDirection = side;
        CurrentMultiplierScore = 0;
    }
}

void DriftStatistics::SetDrift(bool value) {
    if (InDrift == value)
        return;
    InDrift = value;
    InDriftChangedAction.SafeInvoke(value);
}

// Also runs outside a drift, after a reset or a hard hit: CurrentScore is then 0, so the total
// stays the same and just the entry wait restarts. Listeners of both events run before
// CurrentScore is cleared and can still read the drift's points.
void DriftStatistics::EndDrift() {
    TotalScore += CurrentScore;
    TotalScoreChanged.SafeInvoke();
    if (CurrentScore > BestScore)
        BestScore = CurrentScore;
    Timer = 0;
    SetDrift(false);
    CurrentScore = 0;
    CurrentMultiplier = 1;
    DriftTimeProcent = 0;
    CurrentMultiplierScore = 0;
}

void DriftStatistics::CollisionCar(VehicleController&, const Engine::Collision& collision) {
    // A collision without an object skips the layer and speed tests and ends the drift.
    if (collision.gameObject) {
        const auto& settings = Settings();
        const bool loses = MaskExtentions::LayerInMask(settings.LoseDriftMask, collision.layer) &&
                           collision.relativeVelocity.Magnitude() > settings.RelativeVelocityFoLose;
        if (!loses)
            return;
    }
    EndDrift();
}

void DriftStatistics::ForceEndGame() {
    CarStatistics::ForceEndGame();
    ForceEndDrift(true);
}

void DriftStatistics::ForceEndDrift(bool withPredictionToFinish) {
    if (InDrift)
        EndDrift();
    if (!withPredictionToFinish)
        return;
    const Tarvik::Path* path = CarPositioning::Path();
    const float lengthAllLaps = path ? path->LengthAllLaps() : 0;
    const float done =
        CarPosition ? MathExtentions::SafeDiv(CarPosition->ProgressDistance, lengthAllLaps) : 0;
    // Adds the undriven share of the distance as the same share of the total: 1000 points at 0.75
    // of the race become 1250. The drift in progress must be banked first to be counted in this.
    TotalScore += TotalScore * (1 - done);
    TotalScoreChanged.SafeInvoke();
}

}  // namespace Tarvik
