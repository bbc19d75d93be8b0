#pragma once
// The small box trailer of the free ride: a painted bed on one axle, an A-frame drawbar with its coupler, a
// support leg that folds up while towed, and two tail lamps.

#include <string>

namespace Bake {

// Reads the trailer source and writes "<output>/Models/Trailers/Trailer.glb".
void BakeTrailer(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
