/*
 * Gives each property name a small integer id that is its index in a process-wide table, and
 * translates between shader kinds and names through a fixed list. The table only grows, so an id
 * stays valid once handed out.
 */
#include "engine/render/Shader.h"

#include <array>
#include <map>
#include <vector>

namespace Engine {
namespace {

struct Names {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{""};  // id 0 is none
};

Names& TheNames() {
    static Names names;
    return names;
}

constexpr std::array<std::pair<ShaderKind, std::string_view>, 8> kShaders{{
    {ShaderKind::Standard, "Standard"},
    {ShaderKind::CarPaint, "CarPaint"},
    {ShaderKind::Lamp, "Lamp"},
    {ShaderKind::Glass, "Glass"},
    {ShaderKind::Unlit, "Unlit"},
    {ShaderKind::Particle, "Particle"},
    {ShaderKind::GhostOpaque, "GhostOpaque"},
    {ShaderKind::GhostTransparent, "GhostTransparent"},
}};

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    Names& n = TheNames();
    if (auto it = n.ids.find(name); it != n.ids.end())
        return it->second;
    // The id is the index the name is about to take. Index 0 is already filled by the empty entry,
    // so the first name gets 1 and the next 2.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// An id that was never given out yields the empty entry. Use or copy the result before registering
// another name, because growing the vector may move its strings.
const std::string& Shader::PropertyName(int id) {
    const Names& n = TheNames();
    return id > 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<size_t>(id)] : n.names[0];
}

bool Shader::Find(std::string_view name, ShaderKind& kind) {
    for (const auto& [k, n] : kShaders) {
        if (n == name) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::string_view Shader::Name(ShaderKind kind) {
    for (const auto& [k, n] : kShaders) {
        if (k == kind)
            return n;
    }
    return {};
}

}  // namespace Engine
