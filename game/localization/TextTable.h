#pragma once
// The text table: tab-separated lines. The first line is the header ("id", then one key per language
// column); every further line is a text id followed by its text in each language. "[enter]" in a text
// stands for a line break. There is no quoting: a text never holds a TAB.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::Localization {

using TextDictionary = std::map<std::string, std::string, std::less<>>;

struct TextTable {
    std::vector<std::string> LanguagesKeys;  // header cells after the first, in column order
    std::vector<TextDictionary> Languages;   // one per language column
    // Empty when the whole table was read. Otherwise the fault that stopped reading ("line 7: ..."); the
    // columns and the rows before that line are kept.
    std::string Error;
};

TextTable ReadTextTable(std::string_view text);

}  // namespace Tarvik::Localization
