/*
 * Stores touches in fixed blocks of the state and exposes them as controls. QueueTouch queues an
 * edit that picks the slot for a touch id, writes its block and, for the primary touch, writes
 * block 0 as well. Build adds controls that read the same offsets, and TouchView reads through
 * those controls by name. The offsets, the child names and the step from "touch0" to block 1
 * therefore have to change together.
 */
#include "engine/input/Touchscreen.h"

#include "engine/input/ControlBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/StateBlock.h"
#include "engine/input/detail/BuiltinLayouts.h"
#include "engine/input/detail/InputRuntime.h"
#include "engine/platform/Log.h"

#include <string>

namespace Engine {
namespace {

Touchscreen* current = nullptr;

// Each touch is a block of 32 bytes: id, position, delta, start position, phase, press. The primary touch is
// block 0, slot i block i + 1.
constexpr int BlockSize = 32;
// The id takes four bytes, each of the three vectors eight, and phase and press one each. That
// ends at byte 30 of 32.
constexpr int IdAt = 0;
constexpr int PositionAt = 4;
constexpr int DeltaAt = 12;
constexpr int StartAt = 20;
constexpr int PhaseAt = 28;
constexpr int PressAt = 29;

// A block in any other phase counts as free, and a new touch may take it.
bool InProgress(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

TouchPhase PhaseAtBlock(std::span<const std::byte> s, int block) {
    // For block 2 this reads byte 2 * 32 + 28 = 92.
    return static_cast<TouchPhase>(StateBlock::GetU8(s, block * BlockSize + PhaseAt));
}

void AddTouch(InputDevice& device, const std::string& name, const std::string& display, int block) {
    // The readers below capture this offset by value, since they run long after this function has
    // returned. Block 1 starts at byte 32, so its position lies at 36 and 40 and its press at 61.
    const int at = block * BlockSize;
    InputControl::Spec spec;
    spec.name = name;
    spec.displayName = display;
    spec.type = ControlType::Vector2;
    // The touch control itself reads as its position; the other fields are reached through its
    // children.
    spec.reader = [at](const InputControl&, std::span<const std::byte> s) {
        return InputValue(
            Vector2(StateBlock::GetF32(s, at + PositionAt), StateBlock::GetF32(s, at + PositionAt + 4)));
    };
    InputControl& touch = device.AddControl(nullptr, std::move(spec));

    InputControl::Spec id;
    id.name = "touchId";
    id.displayName = display + " Touch ID";
    id.type = ControlType::Integer;
    id.reader = [at](const InputControl&, std::span<const std::byte> s) {
        return InputValue(static_cast<float>(StateBlock::GetI32(s, at + IdAt)));
    };
    device.AddControl(&touch, std::move(id));
    ControlBuilder::AddVector2(device, &touch, "position", display + " Position", at + PositionAt,
                               at + PositionAt + 4, {.noisy = true});
    ControlBuilder::AddVector2(device, &touch, "delta", display + " Delta", at + DeltaAt, at + DeltaAt + 4,
                               {.noisy = true, .accumulates = true});
    ControlBuilder::AddVector2(device, &touch, "startPosition", display + " Start Position", at + StartAt,
                               at + StartAt + 4, {.noisy = true});
    InputControl::Spec phase;
    phase.name = "phase";
    phase.displayName = display + " Phase";
    phase.type = ControlType::Integer;
    phase.reader = [block](const InputControl&, std::span<const std::byte> s) {
        return InputValue(static_cast<float>(PhaseAtBlock(s, block)));
    };
    device.AddControl(&touch, std::move(phase));
    ControlBuilder::AddBit(device, &touch, "press", display + " Press", at + PressAt, 0);
}

void Build(InputDevice& device) {
    AddTouch(device, "primaryTouch", "Primary Touch", 0);
    for (int i = 0; i < Touchscreen::MaxTouches; i++)
        AddTouch(device, "touch" + std::to_string(i), "Touch #" + std::to_string(i), i + 1);
    // The primary touch at the top, as a pointer.
    ControlBuilder::AddDerived(device, nullptr, "press", "Press", ControlType::Button, [](auto s) {
        // Block 0 starts at byte 0, so the bare field offsets address the primary touch here and
        // in the two readers below.
        return InputValue(static_cast<float>(StateBlock::GetBits(s, PressAt, 0, 1)));
    });
    ControlBuilder::AddDerived(device, nullptr, "position", "Position", ControlType::Vector2, [](auto s) {
        return InputValue(Vector2(StateBlock::GetF32(s, PositionAt), StateBlock::GetF32(s, PositionAt + 4)));
    });
    ControlBuilder::AddDerived(device, nullptr, "delta", "Delta", ControlType::Vector2, [](auto s) {
        return InputValue(Vector2(StateBlock::GetF32(s, DeltaAt), StateBlock::GetF32(s, DeltaAt + 4)));
    });
}

}  // namespace

// An empty view reads as 0, as a zero vector or as phase None in these methods. A view with a
// control needs the children that AddTouch gives it.
int TouchView::TouchId() const {
    return touch_ ? static_cast<int>(touch_->Child("touchId")->ReadFloat()) : 0;
}
Vector2 TouchView::Position() const {
    return touch_ ? touch_->Child("position")->ReadVector2() : Vector2();
}
Vector2 TouchView::Delta() const {
    return touch_ ? touch_->Child("delta")->ReadVector2() : Vector2();
}
Vector2 TouchView::StartPosition() const {
    return touch_ ? touch_->Child("startPosition")->ReadVector2() : Vector2();
}
TouchPhase TouchView::Phase() const {
    return touch_ ? static_cast<TouchPhase>(static_cast<int>(touch_->Child("phase")->ReadFloat()))
                  : TouchPhase::None;
}
bool TouchView::IsInProgress() const {
    return InProgress(Phase());
}
// Unlike the other reads this can give null, when the view is empty.
const InputControl* TouchView::Press() const {
    return touch_ ? touch_->Child("press") : nullptr;
}

Touchscreen* Touchscreen::Current() {
    return current;
}

// The index is a slot, not a touch id; once a touch ends, a later one can take over its slot. An
// index out of range is logged and gives an empty view.
TouchView Touchscreen::Touch(int index) const {
    if (index < 0 || index >= MaxTouches) {
        Log::Error("Touch index {0} is outside 0..{1}", index, MaxTouches - 1);
        return TouchView(nullptr);
    }
    return TouchView(Control("touch" + std::to_string(index)));
}

TouchView Touchscreen::PrimaryTouch() const {
    return TouchView(Control("primaryTouch"));
}

void Touchscreen::QueueTouch(int touchId, TouchPhase phase, Vector2 position, Vector2 delta) {
    Touchscreen* self = this;
    // The slot is chosen when the edit runs, not when it is queued, so a move queued right after
    // its Began finds the slot which that Began filled. The arguments are copied for the same
    // reason.
    Detail::QueueEdit(*this, [self, touchId, phase, position, delta](std::span<std::byte> s) {
        auto findSlot = [&]() -> int {
            // A touch in progress with this id comes first, even for Began, so a repeated Began
            // reuses its slot instead of taking a second one.
            for (int i = 1; i <= MaxTouches; i++) {
                if (InProgress(PhaseAtBlock(s, i)) && StateBlock::GetI32(s, i * BlockSize + IdAt) == touchId)
                    return i;
            }
            // Only Began may claim a slot. A move or end with an unknown id is dropped, as happens
            // to the rest of a touch that found every slot busy.
            if (phase != TouchPhase::Began)
                return -1;
            for (int i = 1; i <= MaxTouches; i++) {
                if (!InProgress(PhaseAtBlock(s, i)))
                    return i;
            }
            return -1;
        };
        const int slot = findSlot();
        if (slot < 0)
            return;
        // A new touch becomes primary only when no primary is in progress, and later events reach
        // block 0 only with the primary's id. If touch 7 is primary and lifts while 9 is still
        // down, 9 does not take over; the next Began does.
        const bool primary = phase == TouchPhase::Began
                                 ? !InProgress(PhaseAtBlock(s, 0))
                                 : InProgress(PhaseAtBlock(s, 0)) && StateBlock::GetI32(s, IdAt) == touchId;
        auto write = [&](int block) {
            const int at = block * BlockSize;
            StateBlock::SetI32(s, at + IdAt, touchId);
            StateBlock::SetF32(s, at + PositionAt, position.x);
            StateBlock::SetF32(s, at + PositionAt + 4, position.y);
            // The start position is written once and stays for the rest of the touch.
            if (phase == TouchPhase::Began) {
                StateBlock::SetF32(s, at + StartAt, position.x);
                StateBlock::SetF32(s, at + StartAt + 4, position.y);
            }
            StateBlock::SetU8(s, at + PhaseAt, static_cast<std::uint8_t>(phase));
            // Press follows from the phase, so the two cannot disagree. An ended touch reads as
            // released but keeps its id and last position until the block is reused.
            StateBlock::SetBits(s, at + PressAt, 0, 1, InProgress(phase) ? 1u : 0u);
            // Block 3 is "touch2", the reverse of the step that Build makes.
            const std::string name = block == 0 ? "primaryTouch" : "touch" + std::to_string(block - 1);
            // Delta is written through its control, which is declared as accumulating, while the
            // fields above are plainly overwritten.
            if (const InputControl* d = self->Control(name + "/delta"))
                Detail::WriteControl(s, *d, InputValue(delta));
        };
        write(slot);
        if (primary)
            write(0);
    });
}

void Touchscreen::MakeCurrent() {
    current = this;
}

void Touchscreen::OnRemoved() {
    // Only the current touchscreen clears the pointer, so removing another one changes nothing.
    if (current == this)
        current = nullptr;
}

namespace Detail {

std::vector<InputLayout> TouchscreenLayouts() {
    InputLayout layout;
    layout.name = std::string(Touchscreen::LayoutName);
    // The extra block is the primary touch's; ten slots, say, would need 11 * 32 = 352 bytes.
    layout.stateSize = BlockSize * (Touchscreen::MaxTouches + 1);
    layout.build = Build;
    layout.create = [] { return std::make_unique<Touchscreen>(); };
    std::vector<InputLayout> list;
    list.push_back(std::move(layout));
    return list;
}

}  // namespace Detail
}  // namespace Engine
