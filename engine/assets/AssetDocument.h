#pragma once
// JSON documents of the content folder before they are read into objects: addresses, and the "template"
// member that makes one file override another (objects merge key by key, recursively; arrays and scalars
// are replaced). Used by the asset loader and the scene-file reader.

#include <optional>
#include <string>
#include <string_view>

namespace Engine::AssetDocument {

// A relative path below the content folder: no "..", ".", empty or absolute parts, no backslash or NUL.
bool IsAddress(std::string_view address);

// The text of the JSON file at `address` with its chain of templates applied; none, with `error` naming the
// file (and key), when a file is missing, is not JSON or the templates form a cycle.
std::optional<std::string> Compose(const std::string& address, std::string& error);

// `overrides` merged onto `base`; both are JSON object texts. `error` names `what` on failure.
std::optional<std::string> Merge(std::string_view base, std::string_view overrides, const std::string& what,
                                 std::string& error);

}  // namespace Engine::AssetDocument
