/*
 * Opens, resizes and closes the process's one window off screen, asks for a second display that
 * cannot be had, and times the frame pacer. Window and Display keep static state, so a test that
 * opens the window closes it again before the next one runs. A machine without a drawing context
 * skips the window tests instead of failing them.
 */
#include "engine/platform/Display.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

WindowSettings SmallOffscreen() {
    WindowSettings settings;
    settings.width = 200;
    settings.height = 100;
    settings.offscreen = true;
    return settings;
}

TEST(WindowTest, OffscreenWindowKeepsItsSizeAndListsModesAscending) {
    const WindowSettings settings = SmallOffscreen();
    std::string error;
    if (!Window::Open(settings, &error))
        GTEST_SKIP() << "no drawing context: " << error;
    EXPECT_TRUE(Window::IsOffscreen());
    EXPECT_EQ(Window::Width(), 200);
    EXPECT_EQ(Window::Height(), 100);
    {
        LogCapture log;
        // The refusal leaves the first window open; the checks below still use it.
        EXPECT_FALSE(Window::Open(settings, &error)) << "one window at a time";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    const auto modes = Window::DisplayModes();
    ASSERT_FALSE(modes.empty());
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        // Ordered by width, then height, then refresh rate.
        return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
    }));
    // Resizing reports the new size (the renderer draws at it) and refuses nonsense.
    Window::SetResolution(320, 180, false);
    EXPECT_EQ(Window::Width(), 320);
    {
        LogCapture log;
        Window::SetResolution(0, 180, false);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // A refused size leaves the last good one in place.
        EXPECT_EQ(Window::Width(), 320);
    }
    int heard = 0;
    const int id = Window::AddListener([&](const void* event) { heard += event != nullptr ? 1 : 0; });
    Window::PumpEvents();
    Window::RemoveListener(id);
    EXPECT_FALSE(Window::QuitRequested());
    Window::Close();
    EXPECT_FALSE(Window::IsOpen());
    // And again: the second window of a process opens as the first did.
    ASSERT_TRUE(Window::Open(settings, &error)) << error;
    Window::Close();
}

TEST(WindowTest, ASizeOfNothingIsRefused) {
    WindowSettings settings;
    // The height stays at its default, which is where the 720 in the expected message comes from.
    settings.width = 0;
    settings.offscreen = true;
    std::string error;
    LogCapture log;
    EXPECT_FALSE(Window::Open(settings, &error));
    EXPECT_NE(error.find("0x720"), std::string::npos) << error;
    EXPECT_FALSE(Window::IsOpen());
}

TEST(WindowTest, ADisplayThatCannotBeActivatedIsReportedOnceHoweverOftenItIsAskedFor) {
    // Each player's camera and the race display ask for the second display in turn.
    const auto askThrice = [](const std::string& expected) {
        for (int i = 0; i < 3; ++i) {
            std::string error;
            // Displays are indexed from 0, so index 1 is the "display 2" of the message. Each call
            // returns its reason, though the log gets it once.
            EXPECT_FALSE(Display::Activate(1, &error));
            EXPECT_NE(error.find(expected), std::string::npos) << error;
        }
        EXPECT_FALSE(Display::IsActive(1));
    };
    // One capture spans both halves, so the error count goes from 1 to 2 when the reason changes
    // and not with the number of calls.
    LogCapture log;
    askThrice("before the window opens");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Display::Deactivate(1);  // nothing to close
    EXPECT_EQ(Display::OfWindow(12345), 0) << "no window of ours: the first display";

    const WindowSettings settings = SmallOffscreen();
    std::string error;
    if (!Window::Open(settings, &error))
        GTEST_SKIP() << "no drawing context: " << error;
    // Off screen there is one display: another reason, reported once again.
    askThrice("There is no display 2");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    Window::Close();
}

TEST(FramePacerTest, CapsTheFrameRateAndMeasuresRealTime) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);
    EXPECT_EQ(pacer.WaitForNextFrame(), 0) << "the first frame has no past";
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        const double dt = pacer.WaitForNextFrame();
        EXPECT_GT(dt, 0);
        total += dt;
    }
    // Five waits at 50 frames a second take 5 x 20 ms = 100 ms; 2 ms are allowed for timer error.
    EXPECT_GE(total, 5 * 0.02 - 0.002);
    pacer.SetTargetFrameRate(0);
    // 15 ms lies below the 20 ms of the old cap, so a cap still in force would fail here.
    EXPECT_LT(pacer.WaitForNextFrame(), 0.015) << "no cap: no wait";
}

}  // namespace
