// velmora-trackgen: a centre line to a circuit (model and race data), by the same code the baker uses.

#include "tools/trackgen/Track.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    CLI::App app{
        "Makes a race circuit from a centre line: DIR/NAME.glb (road, kerbs, run-off, barriers, "
        "terrain, trees, start gantry) and DIR/NAME.json (grid, positioning path, computer drivers' path "
        "with corner speeds, track distance)."};
    std::string centreLine, out, name;
    std::uint32_t seed = 1;
    app.add_option(
           "--centre-line", centreLine,
           "CSV of x_m,y_m,w_tr_right_m,w_tr_left_m[,height_m] in driving order ('#' starts a comment)")
        ->required();
    app.add_option("--out", out, "folder for the circuit")->required();
    app.add_option("--name", name, "file name of the circuit (default: the centre line's)");
    app.add_option("--seed", seed, "seed of the terrain and the trees");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", e.what());
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const auto line = TrackGen::ReadCentreLine(centreLine, error);
    if (!line) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", error.c_str());
        return 1;
    }
    if (name.empty())
        name = std::filesystem::path(centreLine).stem().string();
    TrackGen::TrackSettings settings;
    settings.dressing.seed = seed;
    const TrackGen::Track track = TrackGen::BuildTrack(*line, settings);
    if (track.layout.samples.size() < 3) {
        std::fprintf(stderr, "velmora-trackgen: %s: the points do not make a circuit\n", centreLine.c_str());
        return 1;
    }
    for (const std::string& warning : track.layout.warnings)
        std::fprintf(stderr, "velmora-trackgen: %s: %s\n", centreLine.c_str(), warning.c_str());
    if (!TrackGen::WriteTrack(track, out, name, error)) {
        std::fprintf(stderr, "velmora-trackgen: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", fmt::format("{0}: {1:.0f} m, {2} triangles, {3} start positions, {4:.2f} s",
                                    (std::filesystem::path(out) / name).string(), track.paths.trackDistance,
                                    track.scene.TriangleCount(), track.paths.grid.size(), seconds)
                            .c_str());
    return 0;
}
