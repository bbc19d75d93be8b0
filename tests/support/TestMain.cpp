#include <gtest/gtest.h>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on what is logged through LogCapture; the console stays quiet unless asked for.
    Engine::Log::MuteConsole(std::getenv("VELMORA_TEST_LOG") == nullptr);
    return RUN_ALL_TESTS();
}
