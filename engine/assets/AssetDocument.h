#pragma once
// JSON documents of the content folder before they are read into objects: addresses, and the "template"
// member that makes one file override another (objects merge key by key, recursively; arrays and scalars
// are replaced). Used by the asset loader; the scene-file reader shares the address rule.

#include <optional>
#include <string>
#include <string_view>

namespace Engine::AssetDocument {

// A relative path below the content folder: no "..", ".", empty or absolute parts, no backslash or NUL.
bool IsAddress(std::string_view address);

// The text of the JSON file at `address` with its chain of templates applied; none, with `error` naming the
// file (and key), when a file is missing, is not JSON or the templates form a cycle.
std::optional<std::string> Compose(const std::string& address, std::string& error);

}  // namespace Engine::AssetDocument
