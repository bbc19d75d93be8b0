/*
 * Checks that a LogCapture records the messages logged while it lives, with level and formatted
 * text, and that added sinks hear messages until they are removed. Log is shared by the whole
 * process, so its error count is compared with an earlier reading.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(Log, CaptureSeesLevelsFormatsAndCounts) {
    const auto errorsBefore = Log::Count(LogLevel::Error);
    LogCapture capture;
    // With no arguments the text is not treated as a format, so the braces come through unchanged.
    Log::Info("plain {not a format}");
    Log::Warning("Key[{0}] already exists", "money");
    Log::Error("{0} of {1}", 3, 4);
    Log::Exception(std::runtime_error("boom"));

    ASSERT_EQ(capture.Messages().size(), 4u);
    EXPECT_EQ(capture.Messages()[0].second, "plain {not a format}");
    EXPECT_EQ(capture.Messages()[1],
              std::make_pair(LogLevel::Warning, std::string("Key[money] already exists")));
    // Error and Exception both count as errors.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
    EXPECT_TRUE(capture.Contains("3 of 4"));
    EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 2);
}

TEST(Log, SinksEndWithTheirCaptureAndMayLogThemselves) {
    auto outer = std::make_unique<LogCapture>();
    int echoes = 0;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        // A sink that logs must not deadlock or recurse without end.
        if (level == LogLevel::Info && text == "ping") {
            echoes++;
            Log::Warning("pong");
        }
    });
    Log::Info("ping");
    Log::RemoveSink(sink);
    Log::Info("ping");
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(outer->Count(LogLevel::Warning, "pong"), 1);
    // The first capture must end before the next starts, and later holds just "after".
    outer.reset();
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.Messages().size(), 1u);
}
