/*
 * Compares, splits, matches and trims the names and paths of the input system, one byte at a time.
 * Functions that return views point into the caller's text, which must outlive them.
 */
#include "engine/input/detail/Names.h"

#include <cctype>

namespace Engine::Detail {
namespace {
// The cast matters: std::tolower is undefined for negative values other than EOF, which a plain
// char can hold.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); i++) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// Leading, trailing and doubled slashes leave no empty parts: "/a//b/" gives "a" and "b", and an
// empty path gives none.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool GlobMatchNoCase(std::string_view pattern, std::string_view text) {
    // Iterative match with back-tracking to the last star.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && Lower(pattern[p]) == Lower(text[t])) {
            p++;
            t++;
        } else if (star != std::string_view::npos) {
            // Lets the last star swallow one more character and retries. For "*ab" against "aab",
            // 'b' fails at the second 'a', so matching resumes there and succeeds.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest; anything else left in the pattern means no match.
    while (p < pattern.size() && pattern[p] == '*')
        p++;
    return p == pattern.size();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace Engine::Detail
