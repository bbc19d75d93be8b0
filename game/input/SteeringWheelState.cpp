/*
 * Builds a wheel's raw report byte by byte, at the offsets of a given format. A new report starts
 * at rest, and each public setter changes its own bits and returns the report, so calls can be
 * chained. Values out of range for the hat, a button number or an axis number are logged and leave
 * the report as it was. The hat and buttons have fixed places shared by all formats, while the
 * wheel, pedals and spare axes take theirs from the format.
 */
#include "game/input/SteeringWheelState.h"

#include "engine/platform/Log.h"

WheelReport::WheelReport(const WheelReportFormat& format)
    : format_(format), bytes_(static_cast<std::size_t>(format.sizeInBytes), std::byte{0}) {
    // Zero bytes are not a resting wheel, so these four are set explicitly: hat centred, wheel in
    // the middle, and both pedals at 65535, which means released.
    SetHat(8);
    SetWheel(32768);
    SetAclPedal(65535);
    SetBrakePedal(65535);
}

// Gives the byte and the bit within it. Buttons 1 to 4 share byte 1 with the hat, in bits 4 to 7.
// The number isn't checked: 0 would give bit 3, which belongs to the hat, so callers must stay
// within 1..100.
std::pair<int, int> WheelReport::ButtonBit(int number) {
    if (number <= 4)
        return {1, 3 + number};
    // From button 5 on, eight to a byte starting at byte 2: button 5 is {2, 0}, button 12 is {2,
    // 7}, button 13 is {3, 0} and button 100 is {13, 7}.
    return {2 + (number - 5) / 8, (number - 5) % 8};
}

WheelReport& WheelReport::SetHat(int hat) {
    // A larger value would spill into the buttons: 16 sets bit 4, which is button 1.
    if (hat < 0 || hat > 15) {
        Engine::Log::Error("A hat switch reads 0..15, not {0}", hat);
        return *this;
    }
    // The mask keeps buttons 1 to 4 in the high half while the hat in the low half is replaced.
    bytes_[1] = (bytes_[1] & std::byte{0xf0}) | static_cast<std::byte>(hat);
    return *this;
}

WheelReport& WheelReport::SetButton(int number, bool pressed) {
    if (number < 1 || number > 100) {
        Engine::Log::Error("A wheel has buttons 1..100, not {0}", number);
        return *this;
    }
    const auto [byte, bit] = ButtonBit(number);
    const std::byte mask{static_cast<unsigned char>(1u << bit)};
    // Touches one bit only, so the hat and the other buttons in the same byte keep their state.
    bytes_[byte] = pressed ? (bytes_[byte] | mask) : (bytes_[byte] & ~mask);
    return *this;
}

WheelReport& WheelReport::SetWheel(std::uint16_t raw) {
    SetU16(format_.steeringWheel, raw);
    return *this;
}

WheelReport& WheelReport::SetAclPedal(std::uint16_t raw) {
    SetU16(format_.aclPedal, raw);
    return *this;
}

WheelReport& WheelReport::SetBrakePedal(std::uint16_t raw) {
    SetU16(format_.brakePedal, raw);
    return *this;
}

WheelReport& WheelReport::SetAxis(int axis, std::uint8_t raw) {
    const int offsets[] = {format_.axis1, format_.axis2, format_.axis3, format_.axis4};
    if (axis < 1 || axis > 4) {
        Engine::Log::Error("A wheel has spare axes 1..4, not {0}", axis);
        return *this;
    }
    // Axes count from 1 and the offsets from 0. The byte is stored as given; whether it is signed
    // is decided when it is read.
    bytes_[offsets[axis - 1]] = static_cast<std::byte>(raw);
    return *this;
}

// Low byte first: 32768 (0x8000) is stored as 0x00, then 0x80. The offset isn't checked, so the
// format must leave room for two bytes.
void WheelReport::SetU16(int offset, std::uint16_t raw) {
    bytes_[offset] = static_cast<std::byte>(raw & 0xff);
    bytes_[offset + 1] = static_cast<std::byte>(raw >> 8);
}
