#pragma once
// Pictures of a circuit seen from above, north (+z) up: the minimap (the road to scale, for a quad under the
// minimap camera or a display) and the route (the shape alone, for the track selection).

#include "tools/trackgen/TrackLayout.h"
#include "tools/trackgen/TrackScene.h"

namespace TrackGen {

struct MapPicture {
    Picture picture;
    Engine::Vector2 centre;  // x, z of the world at the picture's middle
    float size = 0;          // m of the world across the (square) picture
};

// The road with its edge lines and the barriers' reach, bridges drawn over the roads below them.
MapPicture DrawMinimap(const TrackLayout& layout, int pixels = 1024);

// The route as a white line with a dark edge and a chequered start, on a clear background.
Picture DrawRoute(const TrackLayout& layout, int pixels = 256);

// Writes a picture as PNG; false with `error` when it cannot be written.
bool WritePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace TrackGen
