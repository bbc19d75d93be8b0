#pragma once
// Text helpers of the input system: names and paths compare without case.

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Detail {

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
// "a/b/c" into its non-empty parts.
std::vector<std::string_view> SplitPath(std::string_view path);
// `text` against a pattern in which '*' stands for any run of characters, without case.
bool GlobMatchNoCase(std::string_view pattern, std::string_view text);
std::string_view Trim(std::string_view text);

}  // namespace Engine::Detail
