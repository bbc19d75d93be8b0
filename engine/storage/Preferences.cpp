#include "engine/storage/Preferences.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace Engine {

namespace {

// Floats as the number type: 0.1f is written "0.1" and read back bit for bit; integers stay 64-bit.
using Document = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
using Value = std::variant<std::int32_t, float, std::string>;

struct Store {
    std::optional<std::filesystem::path> file;  // none: the default, chosen on first use
    bool loaded = false;
    bool dirty = false;
    bool lastSaveFailed = false;
    bool hooked = false;
    std::map<std::string, Value, std::less<>> values;  // sorted: the file is the same for the same values
};

Store& TheStore() {
    static Store store;
    return store;
}

const std::filesystem::path& StoreFile() {
    Store& s = TheStore();
    if (!s.file)
        s.file = Files::DataFolder() / "preferences.json";
    return *s.file;
}

template <class Json>
bool FitsInt32(const Json& v) {
    if (v.is_number_unsigned())
        return v.template get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!v.is_number_integer())
        return false;
    const auto i = v.template get<std::int64_t>();
    return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
}

// Takes the "ints", "floats" and "strings" groups of a parsed store; a value of the wrong kind is dropped
// alone. False when the document is not such a store at all.
template <class Json>
bool TakeGroups(const Json& document, std::map<std::string, Value, std::less<>>& values, std::string& why) {
    if (!document.is_object()) {
        why = "not an object";
        return false;
    }
    for (const auto& [group, members] : document.items()) {
        if (group != "ints" && group != "floats" && group != "strings") {
            why = "unknown group \"" + group + "\"";
            return false;
        }
        if (!members.is_object()) {
            why = "\"" + group + "\" is not an object";
            return false;
        }
        for (const auto& [key, value] : members.items()) {
            if (group == "ints" && FitsInt32(value)) {
                values[key] = static_cast<std::int32_t>(value.template get<std::int64_t>());
            } else if (group == "floats" && value.is_number() && std::isfinite(value.template get<float>())) {
                values[key] = value.template get<float>();
            } else if (group == "strings" && value.is_string()) {
                values[key] = value.template get<std::string>();
            } else {
                Log::Warning("Preferences: {}: the value of \"{}\" is not one of {}; it is dropped",
                             StoreFile().string(), key, group);
            }
        }
    }
    return true;
}

bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values, std::string& why) {
    try {
        return TakeGroups(Document::parse(text), values, why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    // A number too large for a float (1e39) stops the exact reader; read with doubles instead, so that one
    // damaged value costs only itself.
    try {
        values.clear();
        return TakeGroups(nlohmann::json::parse(text), values, why);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

void Load() {
    Store& s = TheStore();
    if (s.loaded)
        return;
    s.loaded = true;
    s.values.clear();
    s.dirty = false;
    if (!s.hooked) {
        // The last step of every frame: changes made in the frame reach the disk before the next begins.
        s.hooked = true;
        Runtime::FrameEndHook().Add([] { Preferences::Save(); });
    }
    const std::filesystem::path& file = StoreFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    std::string error;
    auto text = Files::ReadAll(file, &error);
    std::map<std::string, Value, std::less<>> values;
    std::string why = error;
    if (text && Parse(*text, values, why)) {
        s.values = std::move(values);
        return;
    }
    // Unreadable: the game starts from defaults, and the file is kept for whoever wants to look at it.
    auto aside = Files::MoveAside(file, "damaged");
    Log::Warning("Preferences: {} cannot be read ({}); starting from defaults, the file is kept as {}",
                 file.string(), why, aside ? aside->string() : std::string("(could not be moved)"));
}

void Set(std::string_view key, Value value) {
    Load();
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value)
        return;
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

template <class T>
const T* Get(std::string_view key) {
    Load();
    const Store& s = TheStore();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    Store& s = TheStore();
    if (s.loaded)
        Save();  // what the old store still owes its file
    s.file = file;
    s.loaded = false;
    Load();
}

bool Preferences::HasKey(std::string_view key) {
    Load();
    return TheStore().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Load();
    Store& s = TheStore();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void Preferences::DeleteAll() {
    Load();
    Store& s = TheStore();
    if (s.values.empty())
        return;
    s.values.clear();
    s.dirty = true;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* v = Get<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Get<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Preferences: \"{}\" cannot hold {}", key, value);
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::Save() {
    Store& s = TheStore();
    if (!s.loaded || !s.dirty)
        return;
    Document document = Document::object();
    document["floats"] = Document::object();
    document["ints"] = Document::object();
    document["strings"] = Document::object();
    for (const auto& [key, value] : s.values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            document["ints"][key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            document["floats"][key] = *f;
        } else {
            document["strings"][key] = std::get<std::string>(value);
        }
    }
    const std::string text = document.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    std::string error;
    if (Files::WriteAtomic(StoreFile(), text, &error)) {
        s.dirty = false;
        s.lastSaveFailed = false;
        return;
    }
    // Stays dirty, so the next frame tries again; one message per run of failures.
    if (!s.lastSaveFailed)
        Log::Error("Preferences: cannot save {}", error);
    s.lastSaveFailed = true;
}

bool Preferences::IsDirty() {
    return TheStore().dirty;
}

void Preferences::Reset() {
    Store& s = TheStore();
    s.file.reset();
    s.loaded = false;
    s.dirty = false;
    s.lastSaveFailed = false;
    s.values.clear();
}

}  // namespace Engine
