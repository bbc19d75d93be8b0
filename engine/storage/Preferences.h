#pragma once
// The persistent key-value store of user settings: ints, floats and strings. Every change is written back
// atomically soon after: at the end of the frame that made it (the store hooks itself to the frame's end),
// and when the program calls Save before it exits. A store that cannot be read gives defaults; the unreadable
// file is moved aside ("preferences.json.damaged-1"), never destroyed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    // Reads the store from `file`; without a call, the first use opens <data folder>/preferences.json.
    static void Open(const std::filesystem::path& file);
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
    // Forgets everything in memory, the chosen file included, without touching the file (tests, reopening).
    static void Reset();
};

}  // namespace Engine
