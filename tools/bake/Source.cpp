/*
 * Turns JSON into typed, checked values for the bakers and throws a BakeError at the first one
 * that does not fit. The typed getters share one lookup that notes the key as read, and nested
 * objects become Sources of their own, which their parent keeps in a list. CheckAllRead walks that
 * tree and reports a key nobody asked for, so it must come after the last read. The JSON is
 * pointed into, not copied, and has to outlive its Sources.
 */
#include "tools/bake/Source.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Bake {

nlohmann::json ReadJsonFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BakeError(shownName + ": cannot be read");
    std::stringstream text;
    // An empty file gives an empty text, which is not valid JSON and ends in the parse error
    // below.
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw BakeError(fmt::format("{0}: not valid JSON (byte {1})", shownName, e.byte));
    }
}

// Copies share the read and child lists through the shared pointers, so a key read through one
// copy counts for the others. The const getters can add to the lists for the same reason.
Source::Source(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value),
      file_(std::move(file)),
      path_(std::move(path)),
      read_(std::make_shared<std::vector<std::string>>()),
      children_(std::make_shared<std::vector<Source>>()) {
    if (!value.is_object())
        throw BakeError(fmt::format("{0}: {1}: expected an object", file_, path_.empty() ? "(top)" : path_));
}

void Source::Fail(const std::string& key, const std::string& what) const {
    throw BakeError(fmt::format("{0}: {1}: {2}", file_, Where(key), what));
}

// Asking for a key already counts as reading it, so CheckAllRead accepts it even if the caller
// ignores the value. A key set to null counts as present.
bool Source::Has(const std::string& key) const {
    if (!value_->contains(key))
        return false;
    read_->push_back(key);
    return true;
}

const nlohmann::json& Source::Get(const std::string& key) const {
    const auto it = value_->find(key);
    if (it == value_->end())
        Fail(key, "missing");
    read_->push_back(key);
    return *it;
}

float Source::Number(const std::string& key) const {
    const auto& v = Get(key);
    if (!v.is_number())
        Fail(key, "expected a number");
    return v.get<float>();
}

// The fallback stands in for a missing key only; a value of the wrong type, null included, still
// fails.
float Source::Number(const std::string& key, float fallback) const {
    return Has(key) ? Number(key) : fallback;
}

int Source::Integer(const std::string& key, int fallback) const {
    if (!Has(key))
        return fallback;
    const auto& v = Get(key);
    // The way the number is written decides: 2 passes, while 2.0 is parsed as floating point and
    // fails.
    if (!v.is_number_integer())
        Fail(key, "expected a whole number");
    return v.get<int>();
}

bool Source::Flag(const std::string& key, bool fallback) const {
    if (!Has(key))
        return fallback;
    const auto& v = Get(key);
    if (!v.is_boolean())
        Fail(key, "expected true or false");
    return v.get<bool>();
}

std::string Source::Text(const std::string& key, const std::string& fallback) const {
    if (!Has(key))
        return fallback;
    const auto& v = Get(key);
    if (!v.is_string())
        Fail(key, "expected a text");
    return v.get<std::string>();
}

std::vector<float> Source::Numbers(const std::string& key) const {
    const auto& v = Get(key);
    if (!v.is_array())
        Fail(key, "expected a list of numbers");
    std::vector<float> out;
    for (const auto& e : v) {
        if (!e.is_number())
            Fail(key, "expected a list of numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

Vec2 Source::Pair(const std::string& key) const {
    const auto n = Numbers(key);
    if (n.size() != 2)
        Fail(key, "expected two numbers");
    return {n[0], n[1]};
}

Vec3 Source::Triple(const std::string& key) const {
    const auto n = Numbers(key);
    if (n.size() != 3)
        Fail(key, "expected three numbers");
    return {n[0], n[1], n[2]};
}

Vec3 Source::Triple(const std::string& key, Vec3 fallback) const {
    return Has(key) ? Triple(key) : fallback;
}

Color Source::Colour(const std::string& key, Color fallback) const {
    if (!Has(key))
        return fallback;
    const auto n = Numbers(key);
    if (n.size() != 3 && n.size() != 4)
        Fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
    for (float c : n) {
        if (c < 0 || c > 1)
            Fail(key, "colour channels lie in 0..1");
    }
    // Without a fourth number the colour is opaque: [0.2, 0.4, 0.6] gives alpha 1.
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::vector<Vec2> Source::Profile(const std::string& key) const {
    const auto& v = Get(key);
    if (!v.is_array() || v.size() < 2)
        Fail(key, "expected a list of at least two [z, value] pairs");
    std::vector<Vec2> out;
    for (const auto& e : v) {
        if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
            Fail(key, "expected a list of [z, value] pairs");
        const Vec2 p{e[0].get<float>(), e[1].get<float>()};
        // Equal z fails like falling z: with 0, 0.5, 0.5 the third pair is refused.
        if (!out.empty() && p.x <= out.back().x)
            Fail(key, fmt::format("z must rise from pair to pair (at z {0})", p.x));
        out.push_back(p);
    }
    return out;
}

Source Source::Child(const std::string& key) const {
    const auto& v = Get(key);
    if (!v.is_object())
        Fail(key, "expected an object");
    Source child(v, file_, Where(key));
    // The stored copy shares its read list with the returned one, so later reads by the caller
    // reach CheckAllRead. A second call for the same key starts an empty list of its own, which
    // must be read in full too.
    children_->push_back(child);
    return child;
}

std::vector<Source> Source::Children(const std::string& key) const {
    const auto& v = Get(key);
    if (!v.is_array())
        Fail(key, "expected a list of objects");
    std::vector<Source> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_object())
            Fail(key, "expected a list of objects");
        // The index becomes part of the path: key "front" in the second entry of a top-level
        // "lamps" is reported as lamps[1].front.
        Source child(v[i], file_, Where(key) + fmt::format("[{0}]", i));
        children_->push_back(child);
        out.push_back(child);
    }
    return out;
}

// Listing the keys does not mark them as read.
std::vector<std::string> Source::Keys() const {
    std::vector<std::string> out;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.push_back(it.key());
    return out;
}

void Source::CheckAllRead() const {
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        if (std::find(read_->begin(), read_->end(), it.key()) == read_->end())
            Fail(it.key(), "unknown key");
    }
    // Descends only into objects opened through Child or Children.
    for (const Source& child : *children_)
        child.CheckAllRead();
}

}  // namespace Bake
