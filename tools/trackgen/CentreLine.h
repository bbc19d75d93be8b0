#pragma once
// A track's centre line as surveyed: rows of "x_m,y_m,w_tr_right_m,w_tr_left_m[,height_m]" in driving order,
// seen from above, '#' starting a comment. The file's x and y are our x and z (x right, z forward, seen from
// above); widths run from the centre line to the road's right and left edges.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TrackGen {

struct CentrePoint {
    float x = 0;
    float z = 0;
    float widthRight = 0;  // m, centre line to the right edge
    float widthLeft = 0;   // m, centre line to the left edge
    float height = 0;      // m, road surface
};

struct CentreLine {
    std::vector<CentrePoint> points;
};

// Reads a centre line. A malformed row leaves the result empty and `error` as "NAME:LINE: what is wrong";
// faults of the whole file (too few points) name no line.
std::optional<CentreLine> ParseCentreLine(std::string_view text, std::string_view name, std::string& error);

// The same from a file; a file that cannot be read is refused with its name.
std::optional<CentreLine> ReadCentreLine(const std::string& path, std::string& error);

// The rows of a centre line, as a file holds them (for tests and tools that make circuits).
std::string FormatCentreLine(const CentreLine& line);

}  // namespace TrackGen
