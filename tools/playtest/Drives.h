#pragma once
// The scripted drives and checks of the playtest. Each prints its JSON lines on standard output and returns
// whether the run reached its end.

#include "tools/playtest/Session.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Playtest {

struct HandlingOptions {
    std::filesystem::path shot;  // pictures of each car from front, side and rear (with --draw)
    bool steps = false;          // also every upgrade step of every part alone on the stock car
    std::string car;             // only this car; every car with a model when empty
};

bool Handling(Session& session, const HandlingOptions& options);

struct RaceOptions {
    std::string track;                 // a track entry's ID
    int group = -1;                    // the entry of this group; -1: the first entry with the ID
    std::filesystem::path centreLine;  // or a centre line, baked as a closed circuit
    int cars = 0;                      // 0: the layout's own count
    int laps = 0;                      // 0: the track entry's
    int difficulty = 2;
    int players = 1;
    float seconds = 0;   // 0: until every car has finished
    bool drift = false;  // a centre line raced as a drift event, in drift cars
    std::filesystem::path shot;
    int camera = -1;            // the stored camera view to start with; -1 keeps the stored one
    int split = -1;             // the split-screen setting for two players; -1 keeps the stored one
    int ambientOcclusion = -1;  // the screen effects' settings, 0 off or 1 on; -1 keeps the stored ones
    int motionBlur = -1;
    std::filesystem::path sound;  // FILE.wav: the race heard through the loopback output, and FILE.png
    float pauseAt = 0;            // > 0: the race pauses for three seconds at this simulated second
    std::string car;              // the players' car; empty: the first with parts for the vehicle type
    int level = 0;                // > 0: every part of the players' cars at this level (within the car's)
    bool autopilot = false;       // the players' seats driven as the career's autopilot drives them
    bool finish = false;          // player 1's car starts just before the finish once the countdown ends
};

struct GhostOptions {
    std::string track;           // a track entry's ID; empty: the first race with a scene
    std::filesystem::path shot;  // FILE-overlap.png and FILE-beside.png (draws)
    float seconds = 0;           // > 0: only this much of the lap is recorded
};

struct BenchOptions {
    std::vector<std::filesystem::path> centreLines;
    std::vector<std::string> tracks;
    int cars = 8;
    float seconds = 120;  // simulated, per run
    int runs = 3;
};

// What a rich save starts with: enough to buy anything in the garage many times over.
inline constexpr std::int32_t kRichMoney = 5'000'000;

struct MonkeyOptions {
    float minutes = 10;  // simulated
    bool rich = false;   // the player starts with a fortune to spend in the garage
};

// One lap recorded by a computer driver, saved, and played back as a ghost beside the car in a second race.
bool GhostRun(Session& session, const GhostOptions& options);
// Every track entry of every group.
bool Tracks();
// Plays from the start scene, one step a line of `file` ("-": standard input); with `rich` the progress
// first gets a fortune to spend in the garage and is saved.
bool Script(Session& session, const std::string& file, bool rich);
// The whole career from a fresh save through the menus at the first start's difficulty 0..4, the
// autopilot driving; one line per event and purchase, and a summary. Once complete, its events are raced
// again in turn until `leastRaces` races in all.
bool CareerRun(Session& session, int difficulty, int leastRaces);
// Random keys, clicks, pad events, touches and unplugged pads from the start scene for the simulated
// minutes; one JSON line with the windows seen, races started, errors logged and whether the saved progress
// reads back as the game holds it. False on a hang or lost progress.
bool RunMonkey(Session& session, const MonkeyOptions& options);
// A race in which computer drivers also take the players' seats.
bool Race(Session& session, const RaceOptions& options);
// Races each circuit `runs` times, each in a new process; one line a circuit with the median speed as
// simulated over wall seconds and whether every run ended in the same state.
bool Bench(const CommonOptions& common, const BenchOptions& options);
bool Drift(Session& session, const std::string& carName, float seconds);
bool Tunnel(Session& session);
// A car into a wall with another of its model parked by: what broke on each, and with `file` pictures of
// the wreck (FILE-crash.png, FILE-wreck40.png ...), the whole car and a braking car's lamps.
bool CrashShots(Session& session, const std::filesystem::path& file);
// A car couples the test ground's trailer, tows it, stops and uncouples it; pictures with `file`.
bool TrailerRun(Session& session, const std::filesystem::path& file);
// The scripted race here and again in a new process; `child` is that second run, which only reports.
bool Determinism(Session& session, bool child);

// Pictures of a car standing on the test ground, from the front, the side and the rear: FILE-front.png and
// so on.
bool CarShots(Session& session, const std::string& carName, const std::filesystem::path& file);

}  // namespace Playtest
