#pragma once
// Bakes the project's own sources once into a folder shared by the tests of one program, so that every test
// looks at the files the build makes.

#include "tests/engine/render/RenderFixture.h"
#include "tools/bake/Bake.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace Testing {

inline const std::filesystem::path& BakedContent() {
    // Removed when the program ends.
    struct Folder {
        std::filesystem::path path;
        Folder() {
            path = std::filesystem::temp_directory_path() /
                   ("velmora-baked-" + std::to_string(static_cast<long>(::getpid())));
            std::filesystem::remove_all(path);
            Bake::BakeAll((std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake").string(),
                          path.string(), {});
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace Testing
