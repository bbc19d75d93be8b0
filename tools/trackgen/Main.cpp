// velmora-trackgen: a centre line to a circuit (model and race data), by the same code the baker uses.

#include "tools/trackgen/Track.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

// Bakes a whole folder or makes one track, then ends with 0 when done, 1 when reading, building or
// writing failed, and 2 for a wrong command line. Faults and warnings go to stderr, so stdout
// holds only the results.
int main(int argc, char** argv) {
    CLI::App app{
        "Makes a track from a centre line: DIR/NAME.glb (road, kerbs, run-off, barriers, terrain, trees, "
        "start gantry) and DIR/NAME.json (grid, positioning path, computer drivers' path with corner speeds, "
        "track distance). A circuit by default; a layout file or --open makes a road from start to finish."};
    std::string centreLine, out, name, layoutFile, bake;
    std::uint32_t seed = 1;
    bool open = false;
    // 0 stands for "not given"; the range check keeps any given width at 6 or more, so the two
    // cannot be confused.
    float width = 0;
    auto* lineOption = app.add_option(
        "--centre-line", centreLine,
        "CSV of x_m,y_m,w_tr_right_m,w_tr_left_m[,height_m] in driving order ('#' starts a comment)");
    app.add_option("--bake", bake,
                   "folder of SCENE/LAYOUT.csv centre lines, each with an optional LAYOUT.layout.json: "
                   "bakes them all to DIR/SCENE/LAYOUT.*")
        ->excludes(lineOption);
    app.add_option("--out", out, "folder for the track")->required();
    app.add_option("--name", name, "file name of the track (default: the centre line's)");
    app.add_option(
        "--layout", layoutFile,
        "layout file: Looped, Width, Kind (race, drift), Dressing (circuit, harbour, forest, desert, "
        "canyon), Road (asphalt, dirt, dust, salt), Seed, RunUp, RunOut, Tunnels, Lake");
    app.add_option("--seed", seed, "seed of the terrain and the trees");
    app.add_flag("--open", open, "a road from the first point (start) to the last (finish), not a circuit");
    app.add_option("--width", width, "road width in metres for the whole road (6 to 40)")
        ->check(CLI::Range(6.0f, 40.0f));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A request for help is also a ParseError, so it must be caught first; otherwise it would
        // be printed as a fault and end with 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", e.what());
        return 2;
    }
    std::string error;
    // Baking hands on only the two folders and the progress printer; the settings below are for a
    // single track.
    if (!bake.empty()) {
        const bool baked = TrackGen::BakeFolder(
            bake, out, error, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
        if (!baked)
            std::fprintf(stderr, "velmora-trackgen: %s\n", error.c_str());
        return baked ? 0 : 1;
    }
    // Neither option can be marked as required, since each does without the other, so having
    // neither is checked here.
    if (centreLine.empty()) {
        std::fprintf(stderr, "velmora-trackgen: --centre-line FILE or --bake DIR is needed\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto line = TrackGen::ReadCentreLine(centreLine, error);
    if (!line) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", error.c_str());
        return 1;
    }
    // "lines/oval.csv" gives the name "oval".
    if (name.empty())
        name = std::filesystem::path(centreLine).stem().string();
    TrackGen::TrackSettings settings;
    // The order decides who wins: the seed is in place before the layout file is read, while
    // --open and --width come after it and override what the file says. Without them the file's
    // values, or the defaults, stay.
    settings.dressing.seed = seed;
    if (!layoutFile.empty() && !TrackGen::ReadLayoutFile(layoutFile, settings, error)) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", error.c_str());
        return 1;
    }
    if (open)
        settings.layout.looped = false;
    if (width > 0)
        settings.layout.width = width;
    const TrackGen::Track track = TrackGen::BuildTrack(*line, settings);
    // BuildTrack has no error result; points that make no usable road show up as too few samples,
    // and nothing is written then.
    if (track.layout.samples.size() < 3) {
        std::fprintf(stderr, "velmora-trackgen: %s: the points do not make a road\n", centreLine.c_str());
        return 1;
    }
    // Warnings do not stop the track from being written.
    for (const std::string& warning : track.layout.warnings)
        std::fprintf(stderr, "velmora-trackgen: %s: %s\n", centreLine.c_str(), warning.c_str());
    if (!TrackGen::WriteTrack(track, out, name, error)) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", error.c_str());
        return 1;
    }
    // The time covers reading, building and writing, but not the parsing of the command line.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", fmt::format("{0}: {1:.0f} m, {2} triangles, {3} start positions, {4:.2f} s",
                                    (std::filesystem::path(out) / name).string(), track.paths.trackDistance,
                                    track.scene.TriangleCount(), track.paths.grid.size(), seconds)
                            .c_str());
    return 0;
}
