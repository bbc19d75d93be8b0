#pragma once
// The progress facade's own bookkeeping, shared by its source files. Internal to game/progress.

#include "game/progress/RaceFacts.h"

#include <cstdint>
#include <functional>

namespace Tarvik::Facade {

// How far the comparison with the cloud copy has come. Local saves are uploaded only when settled, so a new
// installation never overwrites the only copy of the player's progress.
enum class CloudCopy {
    Unknown,     // not asked yet, or no answer (also: not signed in)
    Unreadable,  // the copy does not pass the checks of a local file: it is left alone
    OfferOpen,   // the player has not answered the offer yet
    Settled,     // found empty, older, or the offer answered
};

struct FacadeState {
    std::uint64_t generation = 0;  // raised by Reset: completions of an earlier facade are dropped
    int mainSavesPending = 0;
    bool progressDelivered = false;
    bool cloudAsked = false;
    CloudCopy cloud = CloudCopy::Unknown;
    std::function<RaceFacts()> raceFacts;
};

FacadeState& State();

}  // namespace Tarvik::Facade
