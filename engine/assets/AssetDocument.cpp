/*
 * Builds the final JSON text of a content file by merging it over the file its "template" member
 * names, and that one over its own template, as far as the links go. Compose starts with an empty
 * chain; ComposeDocument reads and parses one file, recurses into its template, then merges on the
 * way back. A failure at any depth travels up through the shared error string.
 */
#include "engine/assets/AssetDocument.h"

#include "engine/assets/Assets.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace Engine::AssetDocument {

namespace {

// Doubles and 64-bit integers print back exactly what they read, so a composed text loses nothing.
using Document = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, double>;

std::string ParseMessage(const std::exception& e) {
    std::string text = e.what();
    if (auto close = text.find("] "); !text.empty() && text.front() == '[' && close != std::string::npos) {
        text.erase(0, close + 2);
    }
    return text;
}

std::optional<Document> Parse(std::string_view text, const std::string& what, std::string& error) {
    try {
        Document document = Document::parse(text.begin(), text.end());
        if (!document.is_object()) {
            error = what + ": expected an object";
            return std::nullopt;
        }
        return document;
    } catch (const std::exception& e) {
        error = what + ": " + ParseMessage(e);
        return std::nullopt;
    }
}

// With base {"a":{"x":1,"y":2}} and overrides {"a":{"y":3}} the result is {"a":{"x":1,"y":3}}. A
// null override is stored as null; it does not remove the key.
void MergeInto(Document& base, const Document& overrides) {
    for (const auto& [key, value] : overrides.items()) {
        auto it = base.find(key);
        if (it != base.end() && it->is_object() && value.is_object()) {
            MergeInto(*it, value);
        } else {
            base[key] = value;
        }
    }
}

std::optional<Document> ComposeDocument(const std::string& address, std::vector<std::string>& chain,
                                        std::string& error) {
    // The chain holds the files whose templates are being followed. If a names b and b names a,
    // the message reads "a -> b -> a", reported on b.
    if (std::find(chain.begin(), chain.end(), address) != chain.end()) {
        std::string text;
        for (const auto& a : chain)
            text += a + " -> ";
        error = chain.back() + ": template: templates form a cycle: " + text + address;
        return std::nullopt;
    }
    std::string readError;
    auto text = Files::ReadAll(Assets::ContentRoot() / address, &readError);
    if (!text) {
        error = address + ": no such file";
        return std::nullopt;
    }
    auto document = Parse(*text, address, error);
    if (!document)
        return std::nullopt;
    auto templ = document->find("template");
    if (templ == document->end())
        return document;
    if (!templ->is_string() || !IsAddress(templ->get<std::string>())) {
        error = address + ": template: expected the address of an asset file";
        return std::nullopt;
    }
    const std::string base = templ->get<std::string>();
    // Erased before the merge, or the file's own "template" would end up in the composed text.
    document->erase("template");
    chain.push_back(address);
    auto composed = ComposeDocument(base, chain, error);
    chain.pop_back();
    if (!composed) {
        // Only a missing direct template is reworded, to name the file that refers to it. Other
        // errors already start with the file they concern.
        if (error.rfind(base + ": no such file", 0) == 0)
            error = address + ": template: no such file \"" + base + "\"";
        return std::nullopt;
    }
    MergeInto(*composed, *document);
    return composed;
}

}  // namespace

bool IsAddress(std::string_view address) {
    if (address.empty() || address.front() == '/')
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: "a/" leaves start at 2, equal to
    // the size, and the empty last part is refused.
    while (start <= address.size()) {
        const std::size_t end = std::min(address.find('/', start), address.size());
        const std::string_view part = address.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Compose(const std::string& address, std::string& error) {
    std::vector<std::string> chain;
    auto document = ComposeDocument(address, chain, error);
    if (!document)
        return std::nullopt;
    return document->dump();
}

}  // namespace Engine::AssetDocument
