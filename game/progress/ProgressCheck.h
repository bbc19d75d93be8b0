#pragma once
// The checks a stored progress record passes before it may become the player's progress, the same for the
// progress file, its back-up and the cloud copy: the text deciphers into a record of this player, and so do
// its four inner parts, with five entries in every place list and dictionaries whose lists match.

#include "game/progress/PlayerProgress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvik {

struct CheckedProgress {
    PlayerProgress Record;  // with its plain twins filled
    std::int32_t Money = 0;
};

class ProgressCheck {
public:
    // The record, or none with `why` telling what is wrong (the cipher logs its own errors).
    static std::optional<CheckedProgress> Read(std::string_view cipherText, std::string_view passPhrase,
                                               std::string_view playerId, std::string& why);
    // The inner parts of a record already read.
    static std::optional<CheckedProgress> CheckParts(PlayerProgress record, std::string_view passPhrase,
                                                     std::string& why);
};

}  // namespace Tarvik
