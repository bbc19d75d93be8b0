// velmora-bake: turns the compact sources under content/Bake into the models and pictures the game loads.

#include "tools/bake/Bake.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Exits with 0 after a bake and with 1 when a BakeError stops it, so a calling script can tell
// them apart. Other exceptions are not caught here.
int main(int argc, char** argv) {
    CLI::App app{
        "Bakes car bodies, wheels, decal pictures, garage and hint pictures, the test ground and sounds from "
        "their "
        "text sources."};
    std::string source, output;
    std::vector<std::string> only;
    app.add_option("--source", source, "folder of the bake sources (content/Bake)")->required();
    app.add_option("--output", output, "content folder to write into (Models/, Textures/ below it)")
        ->required();
    // Names are checked while parsing, so a misspelt kind ends the run before anything is baked.
    // Without the option the list is passed on empty.
    app.add_option("--only", only,
                   "bake only these kinds: cars, wheels, decals, ground, showroom, trailer, hud, hints, "
                   "garage, sounds")
        ->check(CLI::IsMember({"cars", "wheels", "decals", "ground", "showroom", "trailer", "hud", "hints",
                               "garage", "sounds"}));
    // The macro itself returns from main on a bad or missing option, and also after --help.
    CLI11_PARSE(app, argc, argv);
    try {
        const Bake::Summary summary = Bake::BakeAll(source, output, only);
        std::cout << "velmora-bake: " << summary.models << " models, " << summary.pictures << " pictures, "
                  << summary.sounds << " sounds\n";
    } catch (const Bake::BakeError& e) {
        std::cerr << "velmora-bake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
