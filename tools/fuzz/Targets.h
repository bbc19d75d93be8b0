#pragma once
// The readers under test: each target feeds one input to one of the game's readers of player or outside data,
// in process, through the same calls the game makes. A target returns when the reader handled the input
// (read it or refused it with a message); a fault shows as a sanitiser report, a crash, an exception the
// reader must not let out, a hang, or a Fault thrown by the target's own checks.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Fuzz {

// A reader's answer that is wrong though nothing crashed (an error reported as success).
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Target {
    std::string name;
    std::string about;
    // Content files (below the content root) whose path ends with one of these become seeds.
    std::vector<std::string> seedSuffixes;
    // Seeds made by the game's own writers (a fresh save, a preferences store).
    std::function<std::vector<std::string>()> makeSeeds;
    // Turns a seed file into the target's input form (a save's bytes into its deciphered record); none: as
    // is.
    std::function<std::string(const std::string&)> prepare;
    std::function<void(const std::string&)> run;
};

// Starts the game's content and settings on a scratch data folder; false with `error` when that fails.
bool Setup(const std::filesystem::path& contentRoot, const std::filesystem::path& scratch,
           std::string& error);
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

}  // namespace Fuzz
