// The speed of whole races: each circuit is raced several times, every run in a new process so that no run
// warms the next, and the median of simulated over wall seconds is reported with whether every run ended
// in the same state.

#include "engine/platform/Log.h"
#include "tools/playtest/Drives.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Playtest {
namespace {

// The figures that one child run reports about itself. Bench divides the first two for the speed
// and compares the hash across runs of the same circuit.
struct RunFigures {
    double simSeconds = 0;
    double wallSeconds = 0;
    std::string stateHash;
};

// The value after `"key": ` in a result line, up to the next comma or brace.
std::optional<std::string> Member(const std::string& line, const std::string& key) {
    // The tag has one space after the colon, so a result line must be printed in that form to
    // match. In {"sim_seconds": 60.00, "state_hash": "ab12"} the first key gives 60.00 and the
    // second gives ab12, as quotes are dropped from the value.
    const std::string tag = "\"" + key + "\": ";
    const auto at = line.find(tag);
    if (at == std::string::npos)
        return std::nullopt;
    const auto from = at + tag.size();
    const auto to = line.find_first_of(",}", from);
    std::string value = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return value;
}

// Wraps the text in single quotes for the shell that popen starts. A quote inside closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'; spaces and dollar
// signs pass through as they are.
std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the command and gathers its whole output before looking for the figures. A pipe that does
// not open, a non-zero exit status or an absent key gives no result, so figures printed by a run
// that then failed are not counted.
std::optional<RunFigures> RunOnce(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (::pclose(pipe) != 0)
        return std::nullopt;
    const auto sim = Member(output, "sim_seconds");
    const auto wall = Member(output, "wall_seconds");
    const auto hash = Member(output, "state_hash");
    if (!sim || !wall || !hash)
        return std::nullopt;
    return RunFigures{std::strtod(sim->c_str(), nullptr), std::strtod(wall->c_str(), nullptr), *hash};
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The speeds as a JSON array with one decimal: 12.34 and 8 give [12.3, 8.0].
std::string List(const std::vector<double>& values) {
    std::string out;
    for (double v : values)
        out += fmt::format("{0}{1:.1f}", out.empty() ? "" : ", ", v);
    return "[" + out + "]";
}

}  // namespace

bool Bench(const CommonOptions& common, const BenchOptions& options) {
    std::error_code ec;
    // The link is resolved here, in this process. Left in the command as it is, /proc/self would
    // mean whichever process opens it there, such as the shell.
    const auto self = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        Engine::Log::Error("The benchmark cannot find its own program: {}", ec.message());
        return false;
    }
    std::vector<std::string> circuits;
    for (const auto& file : options.centreLines)
        circuits.push_back("--centre-line " + ShellQuoted(file.string()));
    for (const auto& id : options.tracks)
        circuits.push_back("--track " + ShellQuoted(id));
    bool ok = true;
    // The circuits hold the centre lines first and the tracks after them, and the name is looked
    // up in the same order. With two centre lines, index 3 is the second track.
    for (size_t c = 0; c < circuits.size(); ++c) {
        const std::string name = c < options.centreLines.size()
                                     ? options.centreLines[c].stem().string()
                                     : options.tracks[c - options.centreLines.size()];
        const std::string command =
            fmt::format("{0} --seed {1} race {2} --cars {3} --seconds {4} 2>/dev/null",
                        ShellQuoted(self.string()), common.seed, circuits[c], options.cars, options.seconds);
        std::vector<double> speeds;
        std::vector<std::string> hashes;
        double simSeconds = 0;
        for (int run = 0; run < options.runs; ++run) {
            const auto figures = RunOnce(command);
            // Written as a negated comparison so that a NaN is refused as well as zero, which is
            // what strtod gives for text that is no number.
            if (!figures || !(figures->wallSeconds > 0)) {
                Engine::Log::Error("The race on {0} did not report its figures", name);
                ok = false;
                break;
            }
            simSeconds = figures->simSeconds;
            speeds.push_back(figures->simSeconds / figures->wallSeconds);
            hashes.push_back(figures->stateHash);
        }
        // A circuit with a failed run gets no result line, as a median over fewer runs would not
        // compare with the others. The remaining circuits are still raced.
        if (speeds.size() != static_cast<size_t>(options.runs))
            continue;
        std::vector<double> sorted = speeds;
        std::sort(sorted.begin(), sorted.end());
        // With an even count the two middle speeds are averaged: 10, 12, 20 and 30 give 16.
        const double median = sorted.size() % 2
                                  ? sorted[sorted.size() / 2]
                                  : 0.5 * (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]);
        const bool same =
            std::all_of(hashes.begin(), hashes.end(), [&](const auto& h) { return h == hashes[0]; });
        std::printf(
            "{\"circuit\": %s, \"cars\": %d, \"sim_seconds\": %.2f, \"runs\": %d, \"times_real_time\": %s, "
            "\"times_real_time_median\": %.1f, \"state_hash\": \"%s\", \"same_state\": %s}\n",
            Quoted(name).c_str(), options.cars, simSeconds, options.runs, List(speeds).c_str(), median,
            hashes.front().c_str(), same ? "true" : "false");
        // Flushed per circuit, so that a long benchmark shows each result as soon as it is known.
        std::fflush(stdout);
        // Runs that end in different states fail the benchmark, though their speeds are still
        // printed.
        ok = ok && same;
    }
    return ok;
}

}  // namespace Playtest
