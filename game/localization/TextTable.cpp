/*
 * Turns the raw table text into one dictionary per language column. ReadTextTable cuts the text
 * into lines and cells as views into the caller's text, then copies keys, ids and texts, so the
 * returned table does not need that text to stay alive. Reading stops at the first faulty row.
 */
#include "game/localization/TextTable.h"

#include <fmt/format.h>

#include <cstddef>

namespace Tarvik::Localization {

namespace {

// Lines end at "\r\n", "\r" or "\n", tried in that order, so CR LF is one break. A break at the very end
// opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Without the pair test CR LF would yield an extra empty line, and the line numbers in
            // errors would be too high.
            const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            i += crlf ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Gives at least one cell: an empty line is one empty cell, and a trailing TAB adds an empty cell
// at the end.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string ReplaceLineBreakMarkers(std::string_view cell) {
    static constexpr std::string_view Marker = "[enter]";
    std::string text;
    std::size_t start = 0;
    for (std::size_t at = cell.find(Marker); at != std::string_view::npos; at = cell.find(Marker, start)) {
        text.append(cell.substr(start, at - start));
        text.push_back('\n');
        // Skips the marker: in "a[enter]b" it is found at 1, start becomes 8, and the result is
        // "a", a line break, "b".
        start = at + Marker.size();
    }
    text.append(cell.substr(start));
    return text;
}

}  // namespace

TextTable ReadTextTable(std::string_view text) {
    TextTable table;
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty())
        return table;

    const std::vector<std::string_view> header = SplitCells(lines[0]);
    // Starts at 1 to pass over the id column's heading. Key and dictionary are added in pairs,
    // which keeps their indexes equal.
    for (std::size_t k = 1; k < header.size(); ++k) {
        table.LanguagesKeys.emplace_back(header[k]);
        table.Languages.emplace_back();
    }

    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string_view> cells = SplitCells(lines[row]);
        if (cells.size() < 2)
            continue;  // an empty line, or an id without texts
        const std::string_view id = cells[0];
        const std::size_t texts = cells.size() - 1;
        // Fewer texts than languages are accepted; the columns at the end then lack this id.
        if (texts > table.Languages.size()) {
            table.Error = fmt::format("line {0}: id \"{1}\" has {2} texts for {3} languages", row + 1, id,
                                      texts, table.Languages.size());
            return table;
        }
        // All columns are checked before the first insert, so a duplicate row leaves no text
        // behind.
        for (std::size_t j = 0; j < texts; ++j) {
            if (table.Languages[j].contains(id)) {
                table.Error = fmt::format("line {0}: id \"{1}\" already exists", row + 1, id);
                return table;
            }
        }
        for (std::size_t j = 0; j < texts; ++j) {
            table.Languages[j].emplace(std::string(id), ReplaceLineBreakMarkers(cells[j + 1]));
        }
    }
    return table;
}

}  // namespace Tarvik::Localization
