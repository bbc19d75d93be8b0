#pragma once
// Text encodings: the game works in UTF-8; some files are UTF-16LE without a byte-order mark.

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Text {

// Bytes that are not UTF-8 become U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);
// Empty optional for an odd byte count or an unpaired surrogate: the file is damaged.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view text);

}  // namespace Engine::Text
