// velmora-fuzz: feeds mutated inputs to the game's readers of player and outside data, in process, for a
// while, and stops at the first fault with the input that caused it saved beside the run.
//
//     velmora-fuzz TARGET [--seconds S] [--seed N] [--out DIR] [SEED_FILES...]   mutate and read
//     velmora-fuzz TARGET --replay FILE                                       read one input once
//     velmora-fuzz --list                                                     the targets
//
// Seeds are the given files, the content files the target reads, and inputs made by the game's own writers.
// Under the sanitisers a fault is any sanitiser report; in every build it is a crash, an exception that the
// reader lets out, a read that takes longer than --timeout, or a reader's answer its target refutes.

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/startup/Startup.h"
#include "tools/fuzz/Mutator.h"
#include "tools/fuzz/Targets.h"

#include <fmt/format.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// Sanitiser defaults for this program: a request for more than 1.5 GB, or a process larger than 3 GB, is a
// fault rather than a slow death of the machine.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=1536:allocator_may_return_null=0:hard_rss_limit_mb=3072:"
           "detect_leaks=1:abort_on_error=1";
}
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The input being read, for the fault report when the process dies on it.
struct Current {
    std::string input;
    fs::path faultFile;
    std::atomic<std::int64_t> startedNs{0};  // 0: no read running
};

// Never destroyed: a sanitiser report may come while the process exits.
Current& Now() {
    static Current* current = new Current;
    return *current;
}

void SaveInput() {
    const Current& c = Now();
    if (c.faultFile.empty())
        return;
    if (FILE* f = std::fopen(c.faultFile.c_str(), "wb")) {
        std::fwrite(c.input.data(), 1, c.input.size(), f);
        std::fclose(f);
        std::fprintf(stderr, "velmora-fuzz: the input is in %s (%zu bytes)\n", c.faultFile.c_str(),
                     c.input.size());
    }
}

void OnFatalSignal(int signal) {
    SaveInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One read; false after reporting a fault.
bool RunOne(const Fuzz::Target& target, const std::string& input) {
    Current& c = Now();
    c.input = input;
    c.startedNs = NowNs();
    bool ok = true;
    try {
        target.run(input);
    } catch (const Fuzz::Fault& fault) {
        std::fprintf(stderr, "velmora-fuzz: %s: %s\n", target.name.c_str(), fault.what());
        ok = false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-fuzz: %s: the reader let out an exception: %s\n", target.name.c_str(),
                     e.what());
        ok = false;
    }
    c.startedNs = 0;
    if (!ok)
        SaveInput();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora fuzzer: mutated inputs fed to the game's readers of player and outside data"};
    std::string targetName;
    double seconds = 60;
    std::uint64_t seed = 1;
    std::string outDir = ".";
    std::string contentDir;
    std::string replay;
    std::size_t maxSize = 1 << 20;
    double timeout = 20;
    bool list = false;
    std::vector<std::string> seedFiles;
    app.add_option("target", targetName, "What to read (--list shows them)");
    app.add_option("seeds", seedFiles, "Seed files beside the target's own")->check(CLI::ExistingFile);
    app.add_option("--seconds", seconds, "How long to run");
    app.add_option("--seed", seed, "Seed of the mutations");
    app.add_option("--out", outDir, "Folder for the input of a fault")->type_name("DIR");
    app.add_option("--content", contentDir, "Content folder")->type_name("DIR");
    app.add_option("--replay", replay, "Read this one input once")->check(CLI::ExistingFile);
    app.add_option("--max-size", maxSize, "Largest input in bytes");
    app.add_option("--timeout", timeout, "Seconds one read may take before it counts as a hang");
    app.add_flag("--list", list, "List the targets");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (list) {
        for (const Fuzz::Target& t : Fuzz::Targets())
            std::printf("%-16s %s\n", t.name.c_str(), t.about.c_str());
        return 0;
    }
    const Fuzz::Target* target = Fuzz::FindTarget(targetName);
    if (!target) {
        std::fprintf(stderr, "velmora-fuzz: no target [%s]; --list shows them\n", targetName.c_str());
        return 2;
    }

    const fs::path scratch = fs::temp_directory_path() / fmt::format("velmora-fuzz-{}", ::getpid());
    const fs::path content =
        contentDir.empty() ? Tarvik::Startup::DefaultContentFolder() : fs::path(contentDir);
    std::string error;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    if (!Fuzz::Setup(content, scratch, error)) {
        std::fprintf(stderr, "velmora-fuzz: %s\n", error.c_str());
        return 2;
    }
    // The readers' messages about bad input are the expected answers: shown only for a replayed input.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
    Engine::Log::MuteConsole(replay.empty());

    Now().faultFile = fs::absolute(outDir) / fmt::format("fuzz-{}-{}.bin", target->name, seed);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&SaveInput);
#endif
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(s, OnFatalSignal);
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::int64_t started = Now().startedNs;
            if (started != 0 && (NowNs() - started) * 1e-9 > timeout) {
                std::fprintf(stderr, "velmora-fuzz: %s: one read took more than %.0f s\n",
                             target->name.c_str(), timeout);
                SaveInput();
                std::_Exit(3);
            }
        }
    });
    auto finish = [&](int status) {
        done = true;
        watchdog.join();
        std::error_code ec;
        fs::remove_all(scratch, ec);
        // The objects the inputs made go before the systems they use; then the process ends without running
        // the destructors of statics, whose order is no reader's concern.
        Engine::SceneManager::UnloadAll();
        Engine::InputSystem::Reset();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
        return status;
    };

    if (!replay.empty()) {
        const bool ok = RunOne(*target, ReadFile(replay));
        std::printf("%s: %s\n", replay.c_str(), ok ? "read without fault" : "fault");
        return finish(ok ? 0 : 1);
    }

    // Seeds: given files, the content files the target reads, and the writers' own.
    std::vector<std::string> corpus;
    auto add = [&](const std::string& bytes) {
        corpus.push_back(target->prepare ? target->prepare(bytes) : bytes);
    };
    for (const std::string& file : seedFiles)
        add(ReadFile(file));
    if (!target->seedSuffixes.empty()) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(content, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string path = it->path().generic_string();
            for (const std::string& suffix : target->seedSuffixes) {
                if (it->is_regular_file(ec) && EndsWith(path, suffix) &&
                    path.find("/Bake/") == std::string::npos)
                    add(ReadFile(it->path()));
            }
        }
    }
    if (target->makeSeeds) {
        for (const std::string& bytes : target->makeSeeds())
            corpus.push_back(bytes);
    }
    if (corpus.empty())
        corpus.push_back({});

    // The seeds themselves must read without fault; then their mutants.
    std::int64_t executions = 0;
    for (const std::string& input : corpus) {
        if (!RunOne(*target, input))
            return finish(1);
        ++executions;
    }
    Fuzz::Mutator mutator(seed);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const auto begin = Clock::now();
    while (Clock::now() < end) {
        const std::string& base = corpus[mutator.Below(corpus.size())];
        if (!RunOne(*target, mutator.Mutate(base, corpus, maxSize)))
            return finish(1);
        ++executions;
    }
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    std::printf("%s: %lld executions in %.0f s (%.0f a second) from %zu seeds, no fault\n",
                target->name.c_str(), static_cast<long long>(executions), took,
                static_cast<double>(executions) / std::max(took, 1e-9), corpus.size());
    return finish(0);
}
