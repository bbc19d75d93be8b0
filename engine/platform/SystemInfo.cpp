/*
 * Answers questions about the device from one cached set of facts, which the first query fills
 * from the environment, sysconf, the thread library and the kernel's processor files. Override
 * puts another set in that cache, and Reset empties it so that the next query measures again. The
 * forced phone flag is kept beside the facts and is not part of them.
 */
#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace Engine {
namespace {

struct State {
    std::optional<SystemInfo::Facts> facts;
    bool forcedMobile = false;
};

State& TheState() {
    static State state;
    return state;
}

std::string EnvironmentLocale() {
    // The order in which the C library picks the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the search goes on.
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

int MeasureMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, so large memories do not overflow: 4194304 pages of 4096 bytes
    // give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

int MeasureFrequencyMHz() {
    // The highest clock when the kernel reports it (kHz), else the clock of the moment.
    if (std::ifstream file("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); file) {
        long long kHz = 0;
        // 3600000 kHz gives 3600 MHz; an unreadable or zero value falls through to the next
        // source.
        if (file >> kHz && kHz > 0)
            return static_cast<int>(kHz / 1000);
    }
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind("cpu MHz", 0) != 0)
            continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            break;
        return static_cast<int>(std::strtod(line.c_str() + colon + 1, nullptr));
    }
    return 0;
}

SystemInfo::Facts Measure() {
    SystemInfo::Facts facts;
#if defined(__ANDROID__)
    facts.mobile = true;
#endif
    facts.language = SystemInfo::LanguageOfLocale(EnvironmentLocale());
    facts.memoryMB = MeasureMemoryMB();
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    facts.processorFrequencyMHz = MeasureFrequencyMHz();
    return facts;
}

}  // namespace

const SystemInfo::Facts& SystemInfo::Current() {
    State& s = TheState();
    if (!s.facts)
        s.facts = Measure();
    return *s.facts;
}

bool SystemInfo::IsMobile() {
    // When forced, the answer needs no measuring.
    return TheState().forcedMobile || Current().mobile;
}

void SystemInfo::SetMobile(bool mobile) {
    TheState().forcedMobile = mobile;
}

const std::string& SystemInfo::SystemLanguage() {
    return Current().language;
}

int SystemInfo::SystemMemorySize() {
    return Current().memoryMB;
}

int SystemInfo::ProcessorCount() {
    return Current().processorCount;
}

int SystemInfo::ProcessorFrequency() {
    return Current().processorFrequencyMHz;
}

void SystemInfo::Override(Facts facts) {
    // The forced phone flag stays as it was.
    TheState().facts = std::move(facts);
}

void SystemInfo::Reset() {
    // This destroys the cached facts, so references obtained from Current end here.
    TheState() = State{};
}

std::string SystemInfo::LanguageOfLocale(std::string_view locale) {
    // Without a separator this is npos and the whole name is kept; "pt-BR" gives "pt".
    const auto end = locale.find_first_of("_.@-");
    std::string language(locale.substr(0, end));
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language == "c" || language == "posix")
        return {};
    return language;
}

}  // namespace Engine
