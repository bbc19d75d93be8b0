#pragma once
// Enumerations shared by every part of the game. Their integer values are stored in saves and content.

#include <cstdint>
#include <string_view>

namespace Tarvik {

// Technical parts, as bit flags; used one at a time.
enum class TechTag : std::int32_t {
    engine = 1,
    ecu = 2,
    turbo = 4,
    boost = 8,
    gearbox = 16,
    clutch = 32,
    mass = 64,
    suspension = 128,
    tires = 256,
    brakes = 512,
    driveType = 1024,
};

// Paintable body pieces, as bit flags.
enum class BodyTag : std::int32_t {
    Body = 1,
    BumperFront = 2,
    BumperRear = 4,
    Hood = 8,
    Doorstep = 16,
    Spoiler = 32,
    Door = 64,
    DoorTrunk = 128,
    Wing = 256,
    WheelsFront = 512,
    WheelsRear = 1024,
};

enum class DecalTag : std::int32_t {
    empty = 0,
    sportslines = 1,
    lines = 2,
    flame = 3,
    number = 4,
    halfbody = 5,
    camouflage = 6,
    pixel = 7,
    body = 8,
};

enum class VehicleTag : std::int32_t { suv = 0, rally = 1, drift = 2, race = 3 };

enum class RaceTag : std::int32_t { free = 0, race = 1, drift = 2, drag = 3, time = 4 };

enum class DriveType : std::int32_t { FWD = 0, RWD = 1, AWD = 2 };

enum class VehicleBrand : std::int32_t {
    BMG = 0,
    Hunter = 1,
    Mirran = 2,
    Alpha = 3,
    GMS = 4,
    Motsa = 5,
    Pulsar = 6
};

enum class MeasurementSystem : std::int32_t { KM = 0, Mile = 1 };

// The names as written in texts and log messages ("engine", "sportslines").
std::string_view ToString(TechTag tag);
std::string_view ToString(BodyTag tag);
std::string_view ToString(DecalTag tag);
std::string_view ToString(VehicleTag tag);
std::string_view ToString(RaceTag tag);
std::string_view ToString(DriveType type);

}  // namespace Tarvik
