#pragma once
// Shared test fixtures. RuntimeTest gives every test a fresh runtime (no scenes, routines or queued
// completions, clocks at zero, time scale 1, the generator at seed 0) and a fresh temporary folder.

#include <gtest/gtest.h>

#include <filesystem>

namespace Testing {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of `realDeltaSeconds` each; the default is one physics step per frame.
    static void RunFrames(int frames = 1, double realDeltaSeconds = 0.02);

    // An empty folder of this test, removed afterwards.
    const std::filesystem::path& TempDir() const { return tempDir_; }

    // The source tree and its content folder.
    static std::filesystem::path SourceDir();
    static std::filesystem::path ContentDir();

private:
    std::filesystem::path tempDir_;
};

}  // namespace Testing
