/*
 * Tests a binding against a group or a mask, with AnyGroup splitting the ';'-separated lists for
 * both.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/detail/Names.h"

namespace Engine {
namespace {

template <class F>
bool AnyGroup(std::string_view groups, F&& f) {
    std::size_t start = 0;
    // For "A;;B" the starts are 0, 2 and 3; the empty entry at 2 is skipped, and after "B" start
    // becomes 5, past the size of 4.
    while (start <= groups.size()) {
        std::size_t end = groups.find(';', start);
        if (end == std::string_view::npos)
            end = groups.size();
        const std::string_view g = Detail::Trim(groups.substr(start, end - start));
        if (!g.empty() && f(g))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool InputBinding::InGroup(std::string_view group) const {
    return AnyGroup(groups, [&](std::string_view g) { return Detail::EqualsNoCase(g, group); });
}

bool InputBinding::MatchesMask(const InputBinding& mask) const {
    if (!mask.name.empty() && !Detail::EqualsNoCase(mask.name, name))
        return false;
    if (!mask.id.empty() && mask.id != id)
        return false;
    // Compares the path in force, so an overridden binding no longer matches by its default path.
    if (!mask.path.empty() && !Detail::EqualsNoCase(mask.path, EffectivePath()))
        return false;
    if (!mask.action.empty() && !Detail::EqualsNoCase(mask.action, action))
        return false;
    if (!mask.groups.empty() && !AnyGroup(mask.groups, [&](std::string_view g) { return InGroup(g); }))
        return false;
    return true;
}

}  // namespace Engine
