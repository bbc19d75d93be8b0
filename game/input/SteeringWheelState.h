#pragma once
// The raw HID input reports of steering wheels (format code "HID "), little-endian:
//   byte 0          report id
//   byte 1          bits 0-3 the d-pad's hat switch (0 up, clockwise to 7; 8 centred), bits 4-7 buttons 1-4
//   bytes 2-13      buttons 5-100, eight per byte
//   then the wheel, the accelerator and the brake as 16-bit values, and four spare byte axes.
// The generic report is 24 bytes long; the Fanatec report is 232 bytes long with its analogue fields
// three bytes further on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct WheelReportFormat {
    int sizeInBytes;
    int steeringWheel;
    int aclPedal;
    int brakePedal;
    int axis1;
    int axis2;
    int axis3;
    int axis4;
};

struct SteeringWheelState {
    static constexpr std::uint32_t Format = 0x48494420;  // "HID "
    static constexpr WheelReportFormat Layout{24, 14, 16, 18, 20, 21, 22, 23};
};

struct FanatecState {
    static constexpr std::uint32_t Format = 0x48494420;  // "HID "
    static constexpr WheelReportFormat Layout{232, 17, 19, 21, 23, 25, 26, 27};
};

// Builds reports in a wheel's format, starting from the resting state: hat centred, wheel at half scale,
// pedals released (raw 65535).
class WheelReport {
public:
    explicit WheelReport(const WheelReportFormat& format);

    WheelReport& SetHat(int hat);                      // 0..7, 8 centred
    WheelReport& SetButton(int number, bool pressed);  // 1..100
    WheelReport& SetWheel(std::uint16_t raw);          // 0 full left, 65535 full right
    WheelReport& SetAclPedal(std::uint16_t raw);       // 65535 released, 0 fully pressed
    WheelReport& SetBrakePedal(std::uint16_t raw);
    WheelReport& SetAxis(int axis, std::uint8_t raw);  // 1..4

    std::span<const std::byte> Bytes() const { return bytes_; }

    // Where button n (1..100) sits: byte and bit.
    static std::pair<int, int> ButtonBit(int number);

private:
    void SetU16(int offset, std::uint16_t raw);
    WheelReportFormat format_;
    std::vector<std::byte> bytes_;
};
