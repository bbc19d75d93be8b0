// velmora-playtest: the real game with the real content on a stepped clock, as fast as it goes, with no
// display or sound card. Results are JSON, one object a line on standard output; the log goes to standard
// error. The status is 0 only when the run reached its end.
//
//     velmora-playtest [options] handling [--steps] [--car NAME] [--shot FILE.png]   figures of every car,
//         stock and upgraded, and with --steps each upgrade step alone
//     velmora-playtest [options] drift [--car NAME] [--seconds S]   a slide held with keys only
//     velmora-playtest [options] tunnel [--shot FILE.png]       cars at 80 m/s into walls and cars
//     velmora-playtest [options] crash [--shot FILE.png]        a wreck beside a whole car of its model
//     velmora-playtest [options] trailer [--shot FILE.png]      a car couples, tows and uncouples the trailer
//     velmora-playtest [options] determinism                    a run here and in a new process: same state?
//     velmora-playtest [options] career                         every series from a fresh save, by menus
//     velmora-playtest [options] shot FILE.png [--car NAME]     a car from front, side and rear
//     velmora-playtest [options] ghost [--track ID] [--shot FILE.png]   a lap played back as a ghost
//     velmora-playtest [options] bench (--centre-line FILE | --track ID)... [--cars N] [--seconds S] [--runs
//     N]
//                                                              races' speed, median of several runs

#include "engine/platform/Heap.h"
#include "tools/playtest/Drives.h"
#include "tools/playtest/Session.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <vector>

// Turns the command line into one scripted run and its exit status. The options are bound to local
// variables and option structs, which the parser fills; the checks it cannot express follow, and
// then the values that depend on the chosen subcommand are set in the common options, because the
// session reads those when it starts. The benchmark branches off before a session exists. The
// other subcommands share one started session, and the bool their drive returns decides between
// status 0 and 1.
int main(int argc, char** argv) {
    CLI::App app{"Velmora playtest: scripted runs of the real game, results as JSON lines"};
    Playtest::CommonOptions common;
    // Kept as text because one option carries two numbers. It is split into the common width and
    // height after parsing, so the default goes through the same check as a size given by the
    // user.
    std::string size = "1280x720";
    app.add_option("--data-dir", common.dataDir,
                   "Folder for progress and settings (default: a temporary one)")
        ->type_name("DIR");
    app.add_option("--seed", common.seed, "Seed of the random generator")->type_name("N");
    app.add_flag("--phone", common.phone, "Take the phone branches");
    app.add_flag("--draw", common.draw, "Render off screen");
    app.add_flag("--on-screen", common.onScreen,
                 "With --draw: draw into windows on the display, one per display in use");
    app.add_option("--size", size, "Output size (default 1280x720)")->type_name("WxH");
    app.add_option("--quality", common.quality,
                   "Graphics quality 0..4; -1 keeps the stored graphics settings")
        ->check(CLI::Range(-1, 4));
    // Exactly one subcommand must be given, so at most one branch of the chain at the end can
    // match. The options above belong to the program itself and stand before the subcommand's
    // name, as in "--seed 7 handling".
    app.require_subcommand(1);

    // The parser keeps references to the variables it is given and writes to them during the
    // parse, so each bound variable has to stay alive until then. That is why they all live in
    // main itself and not in helper scopes.
    Playtest::HandlingOptions handling;
    auto* handlingCommand =
        app.add_subcommand("handling", "Scripted drives of every car, stock and upgraded");
    std::string shot;
    // One file name serves several cars: Handling puts the car's name before the extension, so
    // out.png becomes out-Kitsura.png for the car Kitsura, and that name goes on to CarShots.
    handlingCommand->add_option("--shot", shot, "Also pictures of each car: FILE-CAR-front.png and so on")
        ->type_name("FILE.png");
    // The line printed for a single step holds null for the parked creep and the cruising gear
    // changes, since Handling leaves those two drives out for it.
    handlingCommand->add_flag(
        "--steps", handling.steps,
        "Also each upgrade step of each part alone on the stock car (pace, stop, grip)");
    // Left empty, it means every car that has a model. A given name must match one of them
    // exactly, or Handling logs an error and fails.
    handlingCommand->add_option("--car", handling.car, "Only this car");

    // Belongs to the drift subcommand alone. The handling, race and shot subcommands keep their
    // cars in variables of their own, so the default here does not reach them.
    std::string car = "Kitsura";
    float seconds = 30;
    auto* driftCommand = app.add_subcommand("drift", "A scripted driver with keys only holds a slide");
    driftCommand->add_option("--car", car, "The car (default Kitsura)");
    driftCommand->add_option("--seconds", seconds, "Seconds of sliding (default 30)")
        ->check(CLI::Range(1, 600));
    auto* tunnelCommand = app.add_subcommand("tunnel", "Cars at 80 m/s into walls and into another car");
    std::string tunnelShot;
    tunnelCommand
        ->add_option("--shot", tunnelShot,
                     "Also a crash with pictures of the wreck, a whole car of its model and the brake lamps")
        ->type_name("FILE.png");
    std::string crashShot;
    auto* crashCommand = app.add_subcommand(
        "crash", "A car into a wall with another of its model parked by: what broke on each");
    crashCommand->add_option("--shot", crashShot, "Pictures of the wreck, the whole car and the brake lamps")
        ->type_name("FILE.png");
    std::string trailerShot;
    auto* trailerCommand =
        app.add_subcommand("trailer", "A car couples the trailer, tows it and uncouples it");
    trailerCommand->add_option("--shot", trailerShot, "Pictures of each stage: FILE-coupled.png and so on")
        ->type_name("FILE.png");
    auto* determinismCommand =
        app.add_subcommand("determinism", "Two runs with one seed give the same state");
    bool child = false;
    std::size_t heapOffset = 0;
    // An empty group name keeps an option out of the help text. This one and the heap offset below
    // are meant for the second process of the determinism check, not for someone typing the
    // command.
    determinismCommand->add_flag("--child", child)->group("");
    determinismCommand->add_option("--heap-offset", heapOffset)->group("");
    std::string shotFile;
    std::string shotCar = "Strivane";
    // Takes no options, and its drive is not handed the session. It is still dispatched after the
    // session has started, so a failed start ends this subcommand too.
    auto* tracksCommand = app.add_subcommand("tracks", "Every track entry");
    Playtest::RaceOptions race;
    auto* raceCommand = app.add_subcommand("race", "A race with computer drivers in every seat");
    // The pointer is kept because the two options that follow refer to it: the group depends on a
    // track, and the centre line rules one out.
    auto* raceTrack = raceCommand->add_option("--track", race.track, "A track entry's id")->type_name("ID");
    // A group has meaning only within a track, so "race --group 1" without --track is already
    // refused by the parser.
    raceCommand->add_option("--group", race.group, "The track's entry in this group (default: its first)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber)
        ->needs(raceTrack);
    // The circuit comes from a track entry or from a centre line. Giving both is a parse error;
    // giving neither passes the parser and is caught by the check after it.
    raceCommand->add_option("--centre-line", race.centreLine, "A centre line, baked as a circuit")
        ->type_name("FILE.csv")
        ->excludes(raceTrack);
    raceCommand->add_option("--cars", race.cars, "Cars on the grid (default: the layout's)")
        ->check(CLI::Range(1, 64));
    raceCommand->add_option("--laps", race.laps, "Laps (default: the track's)")->check(CLI::Range(1, 100));
    raceCommand->add_option("--difficulty", race.difficulty, "Difficulty 0..4 (default 2)")
        ->check(CLI::Range(0, 4));
    raceCommand->add_option("--players", race.players, "Local players, 1 or 2")->check(CLI::Range(1, 2));
    raceCommand->add_option("--seconds", race.seconds, "Stop after S simulated seconds")
        ->check(CLI::PositiveNumber);
    std::string raceKind = "race";
    raceCommand->add_option("--kind", raceKind, "With --centre-line: race (default) or drift, in drift cars")
        ->check(CLI::IsMember({"race", "drift"}));
    raceCommand->add_option("--shot", race.shot, "A picture at the end (draws)")->type_name("FILE.png");
    raceCommand
        ->add_option("--sound", race.sound,
                     "The race heard by player 1: FILE.wav and its spectrogram FILE.png")
        ->type_name("FILE.wav");
    raceCommand->add_option("--pause", race.pauseAt, "Pause the race for 3 s at S simulated seconds")
        ->check(CLI::PositiveNumber);
    raceCommand->add_option("--car", race.car, "The players' car (default: the first that fits the track)");
    raceCommand
        ->add_option("--level", race.level, "Every part of the players' cars at this level (default: stock)")
        ->check(CLI::Range(1, 100));
    raceCommand->add_flag(
        "--autopilot", race.autopilot,
        "The players' seats driven as the career drives them: the strongest computer driver");
    raceCommand->add_flag("--finish", race.finish,
                          "Player 1's car is put 30 m before the finish on its last lap after the countdown");
    raceCommand->add_option("--camera", race.camera, "The camera view the players start with")
        ->check(CLI::Range(0, 16));
    raceCommand
        ->add_option("--split", race.split,
                     "Split screen for two players: 0 and 1 two displays (else 0 horizontal, 1 vertical), 2 "
                     "horizontal, 3 vertical")
        ->check(CLI::Range(0, 3));
    raceCommand->add_option("--ao", race.ambientOcclusion, "Ambient occlusion: 0 off, 1 on")
        ->check(CLI::Range(0, 1));
    raceCommand->add_option("--blur", race.motionBlur, "Motion blur: 0 off, 1 on")->check(CLI::Range(0, 1));
    Playtest::GhostOptions ghost;
    auto* ghostCommand =
        app.add_subcommand("ghost", "A lap recorded, saved and played back as a ghost beside the car");
    ghostCommand->add_option("--track", ghost.track, "A track entry's id (default: the first race)")
        ->type_name("ID");
    ghostCommand->add_option("--seconds", ghost.seconds, "Record only S simulated seconds of the lap")
        ->check(CLI::PositiveNumber);
    ghostCommand->add_option("--shot", ghost.shot, "FILE-overlap.png and FILE-beside.png (draws)")
        ->type_name("FILE.png");
    std::string scriptFile;
    auto* scriptCommand = app.add_subcommand("script", "Plays from the start scene, one step a line");
    scriptCommand->add_option("file", scriptFile, "The script; - reads standard input")->required();
    bool scriptRich = false;
    scriptCommand->add_flag("--rich", scriptRich, "Start with a fortune to spend in the garage");
    auto* careerCommand = app.add_subcommand(
        "career", "The whole career from a fresh save through the menus, the autopilot driving");
    int careerDifficulty = 0;
    careerCommand
        ->add_option("--difficulty", careerDifficulty, "The difficulty chosen at the first start (default 0)")
        ->check(CLI::Range(0, 4));
    int careerRaces = 0;
    careerCommand
        ->add_option("--races", careerRaces,
                     "Once the career is complete, race its events again in turn until this many races")
        ->check(CLI::Range(0, 400));
    Playtest::MonkeyOptions monkey;
    auto* monkeyCommand = app.add_subcommand(
        "monkey", "Random keys, clicks, pad events, touches and unplugged pads from the start scene");
    monkeyCommand->add_option("--minutes", monkey.minutes, "Simulated minutes (default 10)")
        ->check(CLI::PositiveNumber);
    monkeyCommand->add_flag("--rich", monkey.rich, "Start with a fortune to spend in the garage");
    auto* shotCommand = app.add_subcommand("shot", "Pictures of a car from front, side and rear (draws)");
    shotCommand->add_option("file", shotFile, "FILE.png: writes FILE-front.png, FILE-side.png, FILE-rear.png")
        ->required();
    shotCommand->add_option("--car", shotCar, "The car (default Strivane)");

    Playtest::BenchOptions bench;
    auto* benchCommand = app.add_subcommand(
        "bench", "Speed of races (simulated over wall seconds), each run in a new process");
    // Unlike in the race subcommand, centre lines and tracks may be mixed here. Each option
    // collects its values in a list, and one entry in either list is enough to pass the check
    // below.
    benchCommand
        ->add_option("--centre-line", bench.centreLines, "A centre line, baked as a circuit (repeatable)")
        ->type_name("FILE.csv");
    benchCommand->add_option("--track", bench.tracks, "A track entry's id (repeatable)")->type_name("ID");
    benchCommand->add_option("--cars", bench.cars, "Cars on the grid (default 8)")->check(CLI::Range(1, 64));
    benchCommand->add_option("--seconds", bench.seconds, "Simulated seconds of each run (default 120)")
        ->check(CLI::PositiveNumber);
    benchCommand->add_option("--runs", bench.runs, "Runs of each circuit (default 3)")
        ->check(CLI::Range(1, 99));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A request for help is thrown as an exception that is also a ParseError, so this handler
        // has to come first. After it, --help would be reported as a mistake with status 1; here
        // the library prints the help and gives status 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "velmora-playtest: %s\n", e.what());
        // The library's own exit codes are not used, so a bad command line gives the same status 1
        // as a run that fails.
        return 1;
    }
    // The count from sscanf is tested first, so the limits are looked at only once both numbers
    // have been read. "1280" yields one number and is refused; "8x720" yields two, but 8 is below
    // the minimum of 16. Both sides may go from 16 to 16384.
    if (std::sscanf(size.c_str(), "%dx%d", &common.width, &common.height) != 2 || common.width < 16 ||
        common.height < 16 || common.width > 16384 || common.height > 16384) {
        std::fprintf(stderr, "velmora-playtest: --size %s: expected WIDTHxHEIGHT, such as 1280x720\n",
                     size.c_str());
        return 1;
    }
    // A subcommand converts to true when it was named on the command line. The parser can forbid
    // the pair or demand one particular option, but "one of these two" is tested by hand here.
    if (*raceCommand && race.track.empty() && race.centreLine.empty()) {
        std::fprintf(stderr, "velmora-playtest: race needs --track ID or --centre-line FILE\n");
        return 1;
    }
    // Handled before the heap is tuned and the session is made, so no game runs in this process
    // beside the ones being timed.
    if (*benchCommand) {
        if (bench.centreLines.empty() && bench.tracks.empty()) {
            std::fprintf(stderr, "velmora-playtest: bench needs --centre-line FILE or --track ID\n");
            return 1;
        }
        // Each run starts the game in its own process; this one only gathers the figures.
        const bool ok = Playtest::Bench(common, bench);
        if (!ok)
            std::fprintf(stderr, "velmora-playtest: the benchmark did not reach its end\n");
        return ok ? 0 : 1;
    }
    // A picture needs a rendered frame, so these requests turn drawing on even without --draw.
    // This has to happen before the session starts, because that is when the common options are
    // handed over.
    if (*shotCommand || (!shot.empty() && *handlingCommand) || (*raceCommand && !race.shot.empty()) ||
        (*ghostCommand && !ghost.shot.empty()))
        common.draw = true;
    // Copied after the parse, when the text has its final value. An empty one stays empty, and
    // Handling then takes no pictures.
    handling.shot = shot;
    common.loopback = *raceCommand && !race.sound.empty();

    // Comes before the blocks below and before the session, so that their allocations are made
    // with the heap already tuned.
    Engine::TuneHeapForSteadyFrames();
    // Blocks held for the whole run move every later allocation: the second run of the determinism check
    // has its heap laid out differently.
    std::vector<std::unique_ptr<char[]>> shift;
    // The sizes run from 16 to 76 bytes and then start again: i = 60 gives 76, i = 61 gives 16.
    // With the default offset of 0 nothing is allocated. The vector is declared before the session
    // and therefore outlives it, so the blocks stay in place until the session has been torn down.
    for (std::size_t i = 0; i < heapOffset; ++i)
        shift.push_back(std::make_unique<char[]>(16 + i % 61));
    Playtest::Session session;
    std::string error;
    if (!session.Start(common, error)) {
        std::fprintf(stderr, "velmora-playtest: %s\n", error.c_str());
        return 1;
    }
    // Starts as false, so a subcommand that has no branch in the chain below would end with status
    // 1 and not pass for a finished run.
    bool ok = false;
    // Each branch leaves its drive's verdict in ok. For the tunnel the pictures are a second part:
    // they are taken only when the drive itself succeeded, and without a file name the drive's own
    // result stands.
    if (*handlingCommand)
        ok = Playtest::Handling(session, handling);
    else if (*driftCommand)
        ok = Playtest::Drift(session, car, seconds);
    else if (*tunnelCommand)
        ok = Playtest::Tunnel(session) && (tunnelShot.empty() || Playtest::CrashShots(session, tunnelShot));
    else if (*crashCommand)
        ok = Playtest::CrashShots(session, crashShot);
    else if (*trailerCommand)
        ok = Playtest::TrailerRun(session, trailerShot);
    else if (*determinismCommand)
        ok = Playtest::Determinism(session, child);
    else if (*tracksCommand)
        ok = Playtest::Tracks();
    else if (*raceCommand) {
        // The parser admits just "race" and "drift", so a plain comparison settles the flag:
        // "drift" gives true, the default "race" gives false.
        race.drift = raceKind == "drift";
        ok = Playtest::Race(session, race);
    } else if (*ghostCommand) {
        ok = Playtest::GhostRun(session, ghost);
    } else if (*scriptCommand) {
        ok = Playtest::Script(session, scriptFile, scriptRich);
    } else if (*careerCommand) {
        ok = Playtest::CareerRun(session, careerDifficulty, careerRaces);
    } else if (*monkeyCommand) {
        ok = Playtest::RunMonkey(session, monkey);
    } else if (*shotCommand)
        ok = Playtest::CarShots(session, shotCar, shotFile);
    // The message goes to standard error, so that standard output carries nothing but the result
    // lines.
    if (!ok)
        std::fprintf(stderr, "velmora-playtest: the run did not reach its end\n");
    return ok ? 0 : 1;
}
