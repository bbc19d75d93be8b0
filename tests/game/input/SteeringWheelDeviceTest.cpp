/*
 * Checks the wheel device from raw report bytes up to control values, and the bookkeeping of
 * connected wheels. Reports are built by the fixture, sent to a virtual Fanatec wheel and read
 * back through control paths or accessors. The later tests add and remove devices to follow the
 * list of wheels and the current one, both of which are shared state. Layouts must be registered
 * for a wheel to be recognised, and registering them also picks up wheels that were connected
 * earlier.
 */
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "tests/game/input/WheelFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Testing;

class SteeringWheelDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Reset();
        SteeringWheelDevice::RegisterLayouts();
    }
    void TearDown() override { InputSystem::Reset(); }
    // The path must name an existing control, since the result is used without a null check.
    static float Read(const InputDevice& d, const char* path) { return d.Control(path)->ReadFloat(); }
};

TEST_F(SteeringWheelDeviceTest, StartsAtRestAndReadsWheelAndPedals) {
    FanatecSteeringWheelDevice* wheel = AddFanatec();
    ASSERT_NE(wheel, nullptr);
    // Before any report: pedals released, wheel centred, d-pad centred.
    EXPECT_EQ(Read(*wheel, "AclPedal"), 0);
    EXPECT_EQ(Read(*wheel, "BrakePedal"), 0);
    EXPECT_NEAR(Read(*wheel, "SteeringWheel"), 0, 1e-4f);
    EXPECT_EQ(wheel->Dpad->ReadVector2(), Vector2(0, 0));

    struct Case {
        std::uint16_t raw;
        float wheel, left, right;
    };
    // The raw range 0 to 65535 maps to -1 to 1, and each steer button takes one half of it as 0 to
    // 1. 32768 lies just past the exact middle, about 0.000015 on that scale, which is why the
    // checks allow a tolerance.
    for (const Case& c : {Case{0, -1, 1, 0}, Case{32768, 0, 0, 0}, Case{65535, 1, 0, 1}}) {
        Send(*wheel, FanatecReport().SetWheel(c.raw));
        EXPECT_NEAR(wheel->WheelAxis()->ReadFloat(), c.wheel, 1e-4f) << c.raw;
        EXPECT_NEAR(wheel->LeftSteerButton()->ReadFloat(), c.left, 1e-4f) << c.raw;
        EXPECT_NEAR(wheel->RightSteerButton()->ReadFloat(), c.right, 1e-4f) << c.raw;
    }
    // The pedals count backwards: raw 0 is fully pressed and reads 1, raw 65535 is released and
    // reads 0.
    Send(*wheel, FanatecReport().SetAclPedal(0).SetBrakePedal(65535));
    EXPECT_EQ(wheel->AclPedalAxis()->ReadFloat(), 1);
    EXPECT_EQ(wheel->BrakePedalAxis()->ReadFloat(), 0);
    Send(*wheel, FanatecReport().SetAxis(1, 0xff).SetAxis(4, 0xff));
    EXPECT_EQ(Read(*wheel, "Axis1"), -1);   // signed
    EXPECT_EQ(Read(*wheel, "Axis4"), 255);  // read unsigned
}

TEST_F(SteeringWheelDeviceTest, HatValuesPressTheirDirections) {
    FanatecSteeringWheelDevice* wheel = AddFanatec();
    struct Case {
        int hat;
        bool up, right, down, left;
    };
    // Hat values run clockwise from 0 for up, with odd values for the diagonals, so 3 presses
    // right and down together. 8 is the centred position.
    for (const Case& c : {Case{8, false, false, false, false}, Case{0, true, false, false, false},
                          Case{1, true, true, false, false}, Case{3, false, true, true, false},
                          Case{5, false, false, true, true}, Case{7, true, false, false, true}}) {
        Send(*wheel, FanatecReport().SetHat(c.hat));
        EXPECT_EQ(Read(*wheel, "dpad/up") == 1, c.up) << c.hat;
        EXPECT_EQ(Read(*wheel, "dpad/right") == 1, c.right) << c.hat;
        EXPECT_EQ(Read(*wheel, "dpad/down") == 1, c.down) << c.hat;
        EXPECT_EQ(Read(*wheel, "dpad/left") == 1, c.left) << c.hat;
    }
}

TEST_F(SteeringWheelDeviceTest, ButtonsSitWhereTheReportPutsThemAndReportsOfAnyLengthAreTaken) {
    FanatecSteeringWheelDevice* wheel = AddFanatec();
    for (int n : {1, 4, 5, 12, 26, 100}) {
        Send(*wheel, FanatecReport().SetButton(n, true));
        EXPECT_EQ(Read(*wheel, ("Button" + std::to_string(n)).c_str()), 1) << n;
        // Also checks that a neighbour stays released, so a button read from the wrong bit is
        // noticed. Button 1 cannot be its own neighbour, hence Button2 for that case.
        EXPECT_EQ(Read(*wheel, n == 1 ? "Button2" : "Button1"), 0) << n;
    }
    // The same control object under two names, not two controls with equal values.
    EXPECT_EQ(wheel->buttonSouth(), wheel->Button2());
    EXPECT_EQ(wheel->Button30(), wheel->Control("Button30"));

    // A short report changes only the bytes it has; a long one is cut to the state's size.
    Send(*wheel, FanatecReport().SetButton(3, true).SetAclPedal(0));
    WheelReport full = FanatecReport();
    full.SetButton(5, true);
    // Only the first three bytes are sent. They hold the buttons checked below but not the pedal,
    // so button 3 is released and button 5 pressed while the pedal keeps its earlier 1.
    InputSystem::QueueState(*wheel, full.Bytes().first(3));
    InputSystem::Update();
    EXPECT_EQ(Read(*wheel, "Button5"), 1);
    EXPECT_EQ(Read(*wheel, "Button3"), 0);
    EXPECT_EQ(Read(*wheel, "AclPedal"), 1);  // kept from before
    const WheelReport rest = FanatecReport();
    std::vector<std::byte> longer(rest.Bytes().begin(), rest.Bytes().end());
    // The bytes added past the report's end are all 0xff; a read beyond the state would show them,
    // but the pedal comes back released as in the resting report.
    longer.resize(400, std::byte{0xff});
    InputSystem::QueueState(*wheel, longer);
    InputSystem::Update();
    EXPECT_EQ(Read(*wheel, "AclPedal"), 0);
}

// The current wheel is the one added last or, after that, the one that last sent input. Removing a
// wheel takes it off the list, and with none left the current one is null.
TEST_F(SteeringWheelDeviceTest, TheListAndCurrentFollowWheelsAndShortInterfacesAreDropped) {
    EXPECT_EQ(SteeringWheelDevice::current(), nullptr);
    FanatecSteeringWheelDevice* first = AddFanatec(600, "1");
    FanatecSteeringWheelDevice* second = AddFanatec(600, "2");
    EXPECT_EQ(SteeringWheelDevice::SteeringWheels().size(), 2u);
    EXPECT_EQ(SteeringWheelDevice::current(), second);
    Send(*first, FanatecReport().SetButton(1, true));
    EXPECT_EQ(SteeringWheelDevice::current(), first);
    InputSystem::RemoveDevice(*second);
    EXPECT_EQ(SteeringWheelDevice::current(), first);
    InputSystem::RemoveDevice(*first);
    EXPECT_EQ(SteeringWheelDevice::current(), nullptr);
    EXPECT_TRUE(SteeringWheelDevice::SteeringWheels().empty());

    // An interface without the input report: removed at once, never current, never listed.
    InputSystem::AddDevice(FanatecDescription(499, "3"));
    EXPECT_TRUE(SteeringWheelDevice::SteeringWheels().empty());
    EXPECT_EQ(SteeringWheelDevice::current(), nullptr);
    EXPECT_TRUE(InputSystem::Devices().empty());
}

TEST_F(SteeringWheelDeviceTest, WheelsConnectedBeforeRegistrationAreAdoptedAndOthersAreNotWheels) {
    // Undoes the registration done in SetUp, so both devices below are unknown and AddDevice
    // returns null for them.
    InputSystem::Reset();
    InputDeviceDescription other = FanatecDescription();
    other.manufacturer = "Someone";
    EXPECT_EQ(InputSystem::AddDevice(FanatecDescription()), nullptr);
    EXPECT_EQ(InputSystem::AddDevice(other), nullptr);
    // Registration goes over the descriptions already reported: the Fanatec one becomes a device,
    // while the one with another manufacturer does not match and stays out.
    SteeringWheelDevice::RegisterLayouts();
    ASSERT_EQ(SteeringWheelDevice::SteeringWheels().size(), 1u);
    EXPECT_EQ(SteeringWheelDevice::SteeringWheels().front()->Name(), "FanatecSteeringWheelDevice");
    EXPECT_EQ(InputSystem::Devices().size(), 1u);
    // Paths of the generic layout reach the Fanatec wheel; display texts follow the layout named.
    EXPECT_EQ(ControlPath::Resolve("<SteeringWheelDevice>/Button2", InputSystem::Devices()).size(), 1u);
    EXPECT_EQ(ControlPath::DisplayText("<SteeringWheelDevice>/Button2"), "Button 2");
    EXPECT_EQ(ControlPath::DisplayText("<FanatecSteeringWheelDevice>/Button2"), "2");
    // The path is written with the generic layout although the device is a Fanatec wheel, and it
    // is the same path that resolved to this wheel above.
    EXPECT_EQ(ControlPath::LayoutPath(*SteeringWheelDevice::current()->Button2()),
              "<SteeringWheelDevice>/Button2");
}

}  // namespace
