/*
 * Reads a track's fields through its group entry: each accessor goes through TrackOf and returns
 * the track's value or a fixed fallback, so an entry without a track logs an error again at each
 * call.
 */
#include "game/Balance/TrackDescription.h"

#include "engine/platform/Log.h"

namespace Tarvik {

namespace {

// An entry without a track is damaged content; the loader reports it, readers get empty values.
const TrackDescription* TrackOf(const TrackData& data) {
    if (!data.Track) {
        Engine::Log::Error("TrackData has no track");
    }
    // A borrowed pointer; the entry's shared pointer keeps the ownership.
    return data.Track.get();
}

}  // namespace

std::string TrackData::ID() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? track->ID() : std::string();
}

std::string TrackData::TrackNameID() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? track->TrackNameID : std::string();
}

// Points into the track itself, so it must not outlive the track, and it is null without one.
const SpriteAssetRef* TrackData::TrackIcon() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? &track->TrackIcon : nullptr;
}

const SpriteAssetRef* TrackData::PathIcon() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? &track->PathIcon : nullptr;
}

std::string TrackData::TrackScene() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? track->TrackScene : std::string();
}

RaceTag TrackData::RaceType() const {
    const TrackDescription* track = TrackOf(*this);
    // The fallback equals the field's default, so the result alone cannot tell a missing track
    // from a free race; test Track for that.
    return track ? track->RaceType : RaceTag::free;
}

VehicleTag TrackData::VehicleType() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? track->VehicleType : VehicleTag::suv;
}

float TrackData::TrackDistance() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? track->TrackDistance : 0.0f;
}

std::int32_t TrackData::TrackConfig() const {
    const TrackDescription* track = TrackOf(*this);
    return track ? track->TrackConfig : 0;
}

}  // namespace Tarvik
