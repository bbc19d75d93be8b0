/*
 * Turns enumerators into fixed text, with one ToString overload per enumeration and the argument's
 * type choosing between them. Each overload is a switch with one case per enumerator and an empty
 * view after it for other values. The views refer to string literals, so they stay valid for the
 * whole run and nobody has to free them.
 */
#include "game/core/Tags.h"

namespace Tarvik {

// The values are flags, but only a single flag has a name: engine and ecu combined give 3, which
// matches no case and yields the empty view.
std::string_view ToString(TechTag tag) {
    switch (tag) {
        case TechTag::engine:
            return "engine";
        case TechTag::ecu:
            return "ecu";
        case TechTag::turbo:
            return "turbo";
        case TechTag::boost:
            return "boost";
        case TechTag::gearbox:
            return "gearbox";
        case TechTag::clutch:
            return "clutch";
        case TechTag::mass:
            return "mass";
        case TechTag::suspension:
            return "suspension";
        case TechTag::tires:
            return "tires";
        case TechTag::brakes:
            return "brakes";
        case TechTag::driveType:
            return "driveType";
    }
    // Reached when an integer cast to the enumeration equals none of its enumerators, zero
    // included.
    return "";
}

// As with TechTag, a combination has no text: Body with Hood is 9 and comes back empty.
std::string_view ToString(BodyTag tag) {
    switch (tag) {
        case BodyTag::Body:
            return "Body";
        case BodyTag::BumperFront:
            return "BumperFront";
        case BodyTag::BumperRear:
            return "BumperRear";
        case BodyTag::Hood:
            return "Hood";
        case BodyTag::Doorstep:
            return "Doorstep";
        case BodyTag::Spoiler:
            return "Spoiler";
        case BodyTag::Door:
            return "Door";
        case BodyTag::DoorTrunk:
            return "DoorTrunk";
        case BodyTag::Wing:
            return "Wing";
        case BodyTag::WheelsFront:
            return "WheelsFront";
        case BodyTag::WheelsRear:
            return "WheelsRear";
    }
    return "";
}

// Zero is a real enumerator here and gives the word "empty", which differs from the empty view
// returned for unknown values.
std::string_view ToString(DecalTag tag) {
    switch (tag) {
        case DecalTag::empty:
            return "empty";
        case DecalTag::sportslines:
            return "sportslines";
        case DecalTag::lines:
            return "lines";
        case DecalTag::flame:
            return "flame";
        case DecalTag::number:
            return "number";
        case DecalTag::halfbody:
            return "halfbody";
        case DecalTag::camouflage:
            return "camouflage";
        case DecalTag::pixel:
            return "pixel";
        case DecalTag::body:
            return "body";
    }
    return "";
}

// A zero-initialised tag reads as "suv", since numbering starts there.
std::string_view ToString(VehicleTag tag) {
    switch (tag) {
        case VehicleTag::suv:
            return "suv";
        case VehicleTag::rally:
            return "rally";
        case VehicleTag::drift:
            return "drift";
        case VehicleTag::race:
            return "race";
    }
    return "";
}

// "race" and "drift" are also VehicleTag texts, so the text alone does not tell the enumeration;
// race is 1 here and 3 there.
std::string_view ToString(RaceTag tag) {
    switch (tag) {
        case RaceTag::free:
            return "free";
        case RaceTag::race:
            return "race";
        case RaceTag::drift:
            return "drift";
        case RaceTag::drag:
            return "drag";
        case RaceTag::time:
            return "time";
    }
    return "";
}

std::string_view ToString(DriveType type) {
    switch (type) {
        case DriveType::FWD:
            return "FWD";
        case DriveType::RWD:
            return "RWD";
        case DriveType::AWD:
            return "AWD";
    }
    return "";
}

}  // namespace Tarvik
