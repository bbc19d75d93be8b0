#pragma once
// Reading the bake sources: JSON objects that remember which keys were read, so that a misspelt key ends the
// bake with one line naming the file and the key.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/bake/Geometry.h"

namespace Bake {

// A fault in a source: "file: key: what is wrong".
class BakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a JSON file; a file that cannot be read or parsed throws naming it.
nlohmann::json ReadJsonFile(const std::string& path, const std::string& shownName);

// One object of a source with its place ("Body_Stock.lamps.front") for messages.
class Source {
public:
    Source(const nlohmann::json& value, std::string file, std::string path = {});

    bool Has(const std::string& key) const;
    float Number(const std::string& key) const;
    float Number(const std::string& key, float fallback) const;
    int Integer(const std::string& key, int fallback) const;
    bool Flag(const std::string& key, bool fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    Vec2 Pair(const std::string& key) const;
    Vec3 Triple(const std::string& key) const;
    Vec3 Triple(const std::string& key, Vec3 fallback) const;
    // A colour as [r, g, b] or [r, g, b, a] in 0..1.
    Color Colour(const std::string& key, Color fallback) const;
    // A profile: a list of [z, value] pairs with rising z.
    std::vector<Vec2> Profile(const std::string& key) const;
    std::vector<float> Numbers(const std::string& key) const;
    Source Child(const std::string& key) const;
    std::vector<Source> Children(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // Fails for every key that was never read.
    void CheckAllRead() const;

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;
    const std::string& File() const { return file_; }
    std::string Where(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

private:
    const nlohmann::json& Get(const std::string& key) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    std::shared_ptr<std::vector<std::string>> read_;
    std::shared_ptr<std::vector<Source>> children_;
};

}  // namespace Bake
