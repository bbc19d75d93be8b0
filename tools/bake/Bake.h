#pragma once
// The whole bake: every source under a folder to its files under a content folder.

#include "tools/bake/Source.h"

#include <string>
#include <vector>

namespace Bake {

struct Summary {
    int models = 0;
    int pictures = 0;
    int sounds = 0;
};

// Reads Cars/*.json, Wheels.json, Decals.json, TestGround.json, Showroom.json, Hud.json, Garage.json and
// Sound*.json below `source` (each kind only when `only` is empty or names it) and writes into `output`.
// Throws BakeError naming file and key.
Summary BakeAll(const std::string& source, const std::string& output, const std::vector<std::string>& only);

}  // namespace Bake
