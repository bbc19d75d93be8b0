/*
 * Turns the text of a surveyed centre line into points and back. Reading is one pass over the
 * rows: each is cut at '#', split at commas and checked before its point is added. The first fault
 * ends the pass, so a caller gets the whole line or none of it. Writing puts out the five columns
 * in the same order, under a header that the parser skips as a comment.
 */
#include "tools/trackgen/CentreLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace TrackGen {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// from_chars takes neither leading blanks nor a '+', so both go first. The whole cell must be used
// up, which refuses "3.5 m"; "inf" and "nan", which from_chars does read, fall to the finite
// check.
bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::optional<CentreLine> ParseCentreLine(std::string_view text, std::string_view name, std::string& error) {
    static constexpr const char* columns[] = {"x_m", "y_m", "w_tr_right_m", "w_tr_left_m", "height_m"};
    CentreLine line;
    int lineNumber = 0;
    size_t columnCount = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("{0}:{1}: {2}", name, lineNumber, what);
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view row = text.substr(0, newline);
        // The last row may lack its newline: then all that is left is taken and the loop ends.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (const size_t hash = row.find('#'); hash != std::string_view::npos)
            row = row.substr(0, hash);
        row = Trim(row);
        if (row.empty())
            continue;
        float values[5] = {0, 0, 0, 0, 0};
        size_t count = 0;
        while (true) {
            const size_t comma = row.find(',');
            const std::string_view cell = row.substr(0, comma);
            // Checked before the cell is parsed, since a sixth value would land outside `values`
            // and `columns`.
            if (count == 5)
                return fail(fmt::format("more than 5 columns (x_m,y_m,w_tr_right_m,w_tr_left_m[,height_m])"));
            if (!ParseFloat(cell, values[count]))
                return fail(fmt::format("{0} \"{1}\" is not a number", columns[count], Trim(cell)));
            ++count;
            // A trailing comma leaves one more, empty cell: "1,2,3,4," is refused because height_m
            // "" is not a number.
            if (comma == std::string_view::npos)
                break;
            row.remove_prefix(comma + 1);
        }
        if (count < 4)
            return fail(fmt::format(
                "{0} columns where 4 or 5 are needed (x_m,y_m,w_tr_right_m,w_tr_left_m[,height_m])", count));
        // Heights stand in all rows or in none; a row without one would otherwise drop to 0 m
        // between its neighbours.
        if (columnCount != 0 && count != columnCount)
            return fail(fmt::format("{0} columns after rows of {1}", count, columnCount));
        columnCount = count;
        if (values[2] <= 0 || values[3] <= 0)
            return fail("the widths must be above 0 m");
        if (std::abs(values[0]) > 1e6f || std::abs(values[1]) > 1e6f || values[2] > 100 || values[3] > 100 ||
            std::abs(values[4]) > 1e4f)
            return fail("a value out of range (coordinates within 1000 km, widths up to 100 m)");
        line.points.push_back({values[0], values[1], values[2], values[3], values[4]});
    }
    if (line.points.size() < 4) {
        error = fmt::format("{0}: {1} points, a circuit needs 4 or more", name, line.points.size());
        return std::nullopt;
    }
    return line;
}

std::optional<CentreLine> ReadCentreLine(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{0}: cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The parser only views the text; the temporary string lives until the call returns, and the
    // points hold no views into it.
    return ParseCentreLine(text.str(), path, error);
}

std::string FormatCentreLine(const CentreLine& line) {
    std::string out = "# x_m,y_m,w_tr_right_m,w_tr_left_m,height_m\n";
    for (const CentrePoint& p : line.points)
        out += fmt::format("{0:.3f},{1:.3f},{2:.3f},{3:.3f},{4:.3f}\n", p.x, p.z, p.widthRight, p.widthLeft,
                           p.height);
    return out;
}

}  // namespace TrackGen
