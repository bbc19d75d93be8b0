/*
 * Finds cars by name, prices races and derives a track group's progress from the stored track
 * records. The point getters share one cached count per group, while a group with one award reads
 * the records directly. GetMoneyForTrack relies on that completion check, so the reward depends on
 * which results are already stored. AiDifficulty::Lerp stands apart and blends two difficulty
 * records.
 */
#include "game/Balance/GameSettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/core/MathExtentions.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/InstanceSDK.h"

#include <fmt/format.h>
#include <algorithm>

namespace Tarvik::GameBalance {

GameSettings::GameSettings()
    : PartPrices{{TechTag::engine, 45400}, {TechTag::ecu, 18100},        {TechTag::turbo, 13600},
                 {TechTag::boost, 30000},  {TechTag::gearbox, 43000},    {TechTag::clutch, 12200},
                 {TechTag::mass, 25100},   {TechTag::suspension, 44500}, {TechTag::tires, 22500},
                 {TechTag::brakes, 15000}, {TechTag::driveType, 18000}} {}

std::shared_ptr<CarDescription> GameSettings::GetDescription(const std::string& carName) {
    // Null entries go first, because the loop below dereferences each car and the fallback returns
    // the front one.
    std::erase(AvailableCars, nullptr);
    // The index is built once, so a car added to AvailableCars or renamed after the first lookup
    // is not found by its new name.
    if (!DescriptionDict) {
        DescriptionDict.emplace();
        for (const auto& car : AvailableCars) {
            // emplace keeps the first car of a duplicated name; the later one is only logged.
            if (!DescriptionDict->emplace(car->CarName, car).second) {
                Engine::Log::Error("Two cars are named [{0}]", car->CarName);
            }
        }
    }
    const auto found = DescriptionDict->find(carName);
    if (found != DescriptionDict->end()) {
        return found->second;
    }
    Engine::Log::Error("Description not found for carName:{0}", carName);
    return AvailableCars.empty() ? nullptr : AvailableCars.front();
}

std::int32_t GameSettings::GetMoneyForTrack(const TrackData& track, const TrackGroup& group) const {
    // The fixed award is paid only while no win is recorded in the group. Asking after the winning
    // record is stored gives 0, so the order of the two matters.
    if (group.OnlyOneAward) {
        return group.GroupCompleted() ? 0 : group.AwardForAnyTrack;
    }
    // 32-bit floats in this order, as the shown rewards were made.
    float money =
        group.AwardGroupMultiplier * (track.TrackDistance() * 0.001f * static_cast<float>(track.LapsCount) *
                                      static_cast<float>(MoneyForKM));
    if (track.RaceType() == RaceTag::drift) {
        money *= MultiplayerForDrift;
    }
    // For example, a distance of 2000 with 3 laps, MoneyForKM 1000 and group multiplier 1 gives
    // 6000, or 9000 for a drift race at 1.5; 90 is then passed to the rounding.
    return MathExtentions::RoundHundreds(money / 100.0f);
}

int GameSettings::TrackGroup::GroupIndex() const {
    const auto& groups = B::GameSettings().AvailableTracks;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Compares addresses, not contents, so the group must be the element inside
        // AvailableTracks itself.
        if (&groups[i] == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameSettings::TrackGroup::CheckGroupPoints(bool forceRecalculate) const {
    // A maximum of 0 means not counted yet. New records therefore show only after ResetChache or a
    // forced count, and a group without tracks is recounted on each read.
    if (_MaxPoints > 0 && !forceRecalculate) {
        return;
    }
    _MaxPoints = 0;
    _PlayerPoints = 0;
    // Stays 4 when no record matches a difficulty.
    _MinDifficulty = 4;
    if (!Tracks) {
        return;
    }
    const int groupIndex = GroupIndex();
    for (const TrackData& track : *Tracks) {
        _MaxPoints += 3;
        TrackStatsSav record;
        // The key joins group index and track ID, so reordering the groups changes which records
        // are found.
        if (!InstanceSDK::GetTrackRecord(fmt::format("{0}_{1}", groupIndex, track.ID()), record)) {
            continue;
        }
        const int place = record.Place;
        if (place >= 1 && place <= 3) {
            _PlayerPoints += 4 - place;
        }
        // With a best place of 1 and Places of 2, 1, 1, the lowest matching index is 1.
        for (std::size_t difficulty = 0; difficulty < record.Places.size(); ++difficulty) {
            if (record.Places[difficulty] == place) {
                _MinDifficulty = std::min(_MinDifficulty, static_cast<std::int32_t>(difficulty));
            }
        }
    }
}

// Zeroing the maximum is what makes the next getter count again.
void GameSettings::TrackGroup::ResetChache() const {
    _MaxPoints = 0;
    _PlayerPoints = 0;
    _MinDifficulty = 4;
}

int GameSettings::TrackGroup::MaxPoints() const {
    CheckGroupPoints(false);
    return _MaxPoints;
}

int GameSettings::TrackGroup::PlayerPoints() const {
    CheckGroupPoints(false);
    return _PlayerPoints;
}

int GameSettings::TrackGroup::MinDifficulty() const {
    CheckGroupPoints(false);
    return _MinDifficulty;
}

float GameSettings::TrackGroup::GetProgressPercent() const {
    const int maxPoints = MaxPoints();
    // Content gives every group a track; an empty group reads as not started rather than as NaN.
    return maxPoints > 0 ? static_cast<float>(PlayerPoints()) / static_cast<float>(maxPoints) : 0.0f;
}

bool GameSettings::TrackGroup::GroupCompleted() const {
    if (OnlyOneAward) {
        if (!Tracks) {
            return false;
        }
        for (const TrackData& track : *Tracks) {
            TrackStatsSav record;
            if (InstanceSDK::GetTrackRecord(track, *this, record) && record.Place == 1) {
                return true;
            }
        }
        return false;
    }
    // With 4 tracks the maximum is 12 points: 9 points give 0.75 and complete the group, 8 give
    // about 0.67 and do not.
    return GetProgressPercent() >= 0.7f;
}

// Each field is blended by the same t. A field added to the struct must be added here too, or the
// result keeps its default.
AiDifficulty AiDifficulty::Lerp(const AiDifficulty& a, const AiDifficulty& b, float t) {
    AiDifficulty r;
    r.Aggressiveness = Engine::Mathf::Lerp(a.Aggressiveness, b.Aggressiveness, t);
    r.PrecentPowerDistanceTrack =
        OtherExtentions::LerpAnimationCurve(a.PrecentPowerDistanceTrack, b.PrecentPowerDistanceTrack, t);
    r.PercentPowerForwardPlayer =
        MinMaxSlider::Lerp(a.PercentPowerForwardPlayer, b.PercentPowerForwardPlayer, t);
    r.MaxFrwardOffset = MinMaxSlider::Lerp(a.MaxFrwardOffset, b.MaxFrwardOffset, t);
    r.DriftMaxSpeed = MinMaxSlider::Lerp(a.DriftMaxSpeed, b.DriftMaxSpeed, t);
    r.DriftPercentPower = MinMaxSlider::Lerp(a.DriftPercentPower, b.DriftPercentPower, t);
    r.MaxDriftTime = MinMaxSlider::Lerp(a.MaxDriftTime, b.MaxDriftTime, t);
    r.DriftAggressiveness = MinMaxSlider::Lerp(a.DriftAggressiveness, b.DriftAggressiveness, t);
    r.DriftVelocityCorrector = MinMaxSlider::Lerp(a.DriftVelocityCorrector, b.DriftVelocityCorrector, t);
    return r;
}

}  // namespace Tarvik::GameBalance
