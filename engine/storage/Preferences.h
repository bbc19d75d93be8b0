#pragma once
// The persistent key-value store of user settings: ints, floats and strings. Every change is written back
// atomically soon after (at the end of the frame that made it, and at exit). A store that cannot be read
// gives defaults; the unreadable file is kept aside.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    static void Open(const std::filesystem::path& file);  // default: <data folder>/preferences.json
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Writes pending changes now (the runtime calls it at frame end; also safe to call any time).
    static void Save();
    static bool IsDirty();
    // Forgets everything in memory without touching the file (tests, and reopening).
    static void Reset();
};

}  // namespace Engine
