#pragma once
// Label lists of the settings as the profiles keep them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::SettingsDetail {

// The first `count` labels (all by default).
template <std::size_t N>
std::vector<std::string> Labels(const std::array<std::string_view, N>& labels, std::size_t count = N) {
    return std::vector<std::string>(labels.begin(), labels.begin() + std::min(count, N));
}

}  // namespace Tarvik::SettingsDetail
