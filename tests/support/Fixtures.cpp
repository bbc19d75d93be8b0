/*
 * Brackets each test with runtime resets and gives it a folder that lasts from SetUp to TearDown.
 */
#include "tests/support/Fixtures.h"

#include "engine/scene/Runtime.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace Testing {

void RuntimeTest::SetUp() {
    Engine::Runtime::Reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in this buffer. On failure FAIL returns at once,
    // so tempDir_ stays empty.
    if (mkdtemp(pattern.data()) == nullptr)
        FAIL() << "cannot create a temporary folder from " << pattern;
    tempDir_ = pattern;
}

void RuntimeTest::TearDown() {
    Engine::Runtime::Reset();
    std::error_code ignored;
    // GoogleTest calls TearDown even after a fatal failure in SetUp, when there is no folder to
    // remove.
    if (!tempDir_.empty())
        std::filesystem::remove_all(tempDir_, ignored);
}

void RuntimeTest::RunFrames(int frames, double realDeltaSeconds) {
    for (int i = 0; i < frames; i++)
        Engine::Runtime::Frame(realDeltaSeconds);
}

std::filesystem::path RuntimeTest::SourceDir() {
    return VELMORA_SOURCE_DIR;
}

std::filesystem::path RuntimeTest::ContentDir() {
    return SourceDir() / "content";
}

}  // namespace Testing
