/*
 * Turns a folder of JSON sources into baked models, pictures and sounds, and returns how many of
 * each were made. BakeAll walks the kinds in a fixed order; a kind runs when the filter lets it
 * through and its source exists, so a missing source is passed over quietly while a missing folder
 * stops the bake. The kind's own function does the work below the output folder, and the tally is
 * added up here. An error thrown halfway leaves the files written before it in place.
 */
#include "tools/bake/Bake.h"

#include "tools/bake/Car.h"
#include "tools/bake/Decals.h"
#include "tools/bake/Ground.h"
#include "tools/bake/Hints.h"
#include "tools/bake/Hud.h"
#include "tools/bake/Icons.h"
#include "tools/bake/Rim.h"
#include "tools/bake/Showroom.h"
#include "tools/bake/Sound.h"
#include "tools/bake/Trailer.h"

#include <algorithm>
#include <filesystem>

namespace Bake {

namespace {
// An empty list means no filter. Names must match exactly: {"cars", "hud"} bakes those two, and an
// unknown name simply matches nothing.
bool Wanted(const std::vector<std::string>& only, const char* kind) {
    return only.empty() || std::find(only.begin(), only.end(), kind) != only.end();
}
}  // namespace

Summary BakeAll(const std::string& source, const std::string& output, const std::vector<std::string>& only) {
    namespace fs = std::filesystem;
    Summary summary;
    if (!fs::is_directory(source))
        throw BakeError(source + ": no such folder");
    if (Wanted(only, "cars") && fs::is_directory(fs::path(source) / "Cars")) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(fs::path(source) / "Cars")) {
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
        // Directory iteration has no promised order; sorting makes the bake order, and so which
        // faulty file is reported first, the same on each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const CarSource car = ReadCar(file.string(), "Cars/" + file.filename().string());
            // Outputs are named after the car's own name, so tying it to the file's name keeps two
            // files from writing over each other.
            if (car.name != file.stem().string())
                throw BakeError("Cars/" + file.filename().string() + ": car: must equal the file's name");
            BakeCar(car, output);
            BakeCarIcon(car, output);
            summary.models += static_cast<int>(car.kits.size());
            // Counted from the kits, not returned by the calls: 3 kits add 3 models and 2 * 3 + 1
            // = 7 pictures.
            summary.pictures += 2 * static_cast<int>(car.kits.size()) + 1;
        }
    }
    if (Wanted(only, "wheels") && fs::exists(fs::path(source) / "Wheels.json")) {
        summary.models += BakeWheels((fs::path(source) / "Wheels.json").string(), "Wheels.json", output);
        summary.pictures += BakeRimIcons((fs::path(source) / "Wheels.json").string(), "Wheels.json", output);
    }
    if (Wanted(only, "decals") && fs::exists(fs::path(source) / "Decals.json"))
        summary.pictures += BakeDecals((fs::path(source) / "Decals.json").string(), "Decals.json", output);
    if (Wanted(only, "ground") && fs::exists(fs::path(source) / "TestGround.json")) {
        BakeTestGround((fs::path(source) / "TestGround.json").string(), "TestGround.json", output);
        summary.models += 1;
    }
    if (Wanted(only, "showroom") && fs::exists(fs::path(source) / "Showroom.json")) {
        summary.pictures +=
            BakeShowroom((fs::path(source) / "Showroom.json").string(), "Showroom.json", output);
        summary.models += 1;
    }
    if (Wanted(only, "trailer") && fs::exists(fs::path(source) / "Trailer.json")) {
        BakeTrailer((fs::path(source) / "Trailer.json").string(), "Trailer.json", output);
        summary.models += 1;
    }
    if (Wanted(only, "hud") && fs::exists(fs::path(source) / "Hud.json"))
        summary.pictures += BakeHud((fs::path(source) / "Hud.json").string(), "Hud.json", output);
    if (Wanted(only, "hints") && fs::exists(fs::path(source) / "Hints.json"))
        summary.pictures += BakeHints((fs::path(source) / "Hints.json").string(), "Hints.json", output);
    if (Wanted(only, "garage") && fs::exists(fs::path(source) / "Garage.json")) {
        // Needs the Cars folder as well, even when the filter leaves out cars.
        summary.pictures += BakeGarageIcons((fs::path(source) / "Garage.json").string(), "Garage.json",
                                            (fs::path(source) / "Cars").string(), output);
    }
    // Takes any number of files, such as Sound.json and SoundHorn.json, from the top folder
    // without descending.
    if (Wanted(only, "sounds")) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("Sound") && entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            summary.sounds += BakeSounds(file.string(), file.filename().string(), output);
    }
    return summary;
}

}  // namespace Bake
