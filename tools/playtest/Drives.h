#pragma once
// The scripted drives and checks of the playtest. Each prints its JSON lines on standard output and returns
// whether the run reached its end.

#include "tools/playtest/Session.h"

#include <filesystem>
#include <string>

namespace Playtest {

struct HandlingOptions {
    std::filesystem::path shot;  // pictures of each car from front, side and rear (with --draw)
};

bool Handling(Session& session, const HandlingOptions& options);
bool Drift(Session& session, const std::string& carName, float seconds);
bool Tunnel(Session& session);
// The scripted race here and again in a new process; `child` is that second run, which only reports.
bool Determinism(Session& session, bool child);

// Pictures of a car standing on the test ground, from the front, the side and the rear: FILE-front.png and
// so on.
bool CarShots(Session& session, const std::string& carName, const std::filesystem::path& file);

}  // namespace Playtest
