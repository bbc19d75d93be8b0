/*
 * Writes replays to bytes, reads them back and checks what the reader accepts, ignores and
 * refuses. Sample builds a consistent replay, Bytes and Read convert it each way, and Refusal
 * turns a rejected file into its message. Tests that need a shape the writer does not produce edit
 * the object graph or the bytes directly. A replay counts as consistent when its per-sample lists
 * are equally long and hold at least two entries.
 */
#include "game/core/ConvertExtentions.h"
#include "game/race/replay/Replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarvik::Replay;
using Tarvik::ObjectGraph::Object;
using Tarvik::ObjectGraph::Value;

// Each per-sample list gets one entry per step, with times 1, 1.24, 1.48 and so on. The two hits
// are added whatever the count, and share a tick.
Replay Sample(int samples) {
    // The constructor argument sizes WheelsPositions, which is indexed below without being filled
    // first.
    Replay r(4);
    for (int i = 0; i < samples; ++i) {
        const float f = static_cast<float>(i);
        r.TimesOfRecords.push_back(0.24f * f + 1);
        r.CarPositions.push_back({f, 0.5f, 2 * f});
        // From the second sample on these are not of unit length, and the round trip still expects
        // them back unchanged.
        r.CarRotations.push_back({0, 0.1f * f, 0, 1});
        for (int w = 0; w < 4; ++w)
            r.WheelsPositions[w].Postions.push_back({w < 2 ? -0.8f : 0.8f, -0.01f * f, w % 2 ? 1.3f : -1.3f});
        r.FrontAxleRPM.push_back(100 * f);
        r.RearAxleRPM.push_back(110 * f);
        r.SteeringAngle.push_back(-3 * f);
        // After the engine speed come the trails in the order FL, FR, RL, RR. Sample 1 therefore
        // has RR on and FL off, and sample 2 has FL on.
        r.FXs.push_back({1000 + f, i % 2 == 0, false, true, i == 1});
    }
    // The last value, 5, is there to show that the multiplier does not survive the file.
    r.DamageRecords.push_back({36, {0, 0.5f, 2}, {0, 0, -4}, {0, 0, -1}, 0.8f, 5});
    r.DamageRecords.push_back({36, {1, 0.5f, 2}, {0, 0, -3}, {0, 0, -1}, 1, 0});
    return r;
}

std::vector<std::uint8_t> Bytes(const Replay& r) {
    return ConvertExtentions::ConvertToByteArray(r);
}

Replay Read(const std::vector<std::uint8_t>& bytes) {
    return ConvertExtentions::ConvertBytesArrayToObject<Replay>(bytes);
}

// Returns an empty string when the file is accepted. Only std::runtime_error counts as a refusal;
// anything else, such as std::bad_alloc, escapes and fails the test.
std::string Refusal(const std::vector<std::uint8_t>& bytes) {
    try {
        Read(bytes);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ReplayFile, RoundTripKeepsEverySampleAndHit) {
    const Replay r = Sample(3);
    const Replay back = Read(Bytes(r));
    EXPECT_EQ(back.TimesOfRecords, r.TimesOfRecords);
    EXPECT_EQ(back.CarPositions, r.CarPositions);
    EXPECT_EQ(back.CarRotations, r.CarRotations);
    ASSERT_EQ(back.WheelsPositions.size(), 4u);
    EXPECT_EQ(back.WheelsPositions[3].Postions, r.WheelsPositions[3].Postions);
    EXPECT_EQ(back.FrontAxleRPM, r.FrontAxleRPM);
    EXPECT_EQ(back.RearAxleRPM, r.RearAxleRPM);
    EXPECT_EQ(back.SteeringAngle, r.SteeringAngle);
    ASSERT_EQ(back.DamageRecords.size(), 2u);
    EXPECT_EQ(back.DamageRecords[0].Tick, 36);
    EXPECT_EQ(back.DamageRecords[0].DamagePoint, r.DamageRecords[0].DamagePoint);
    EXPECT_EQ(back.DamageRecords[0].DamageForce, r.DamageRecords[0].DamageForce);
    EXPECT_EQ(back.DamageRecords[0].MassFactor, 0.8f);
    EXPECT_EQ(back.DamageRecords[0].DamageMultiplier, 0);  // written as 0, never read
    ASSERT_EQ(back.FXs.size(), 3u);
    EXPECT_EQ(back.FXs[1].EngineRPM, 1001);
    EXPECT_TRUE(back.FXs[1].RRWheelTrail);
    EXPECT_FALSE(back.FXs[1].FLWheelTrail);
    EXPECT_TRUE(back.FXs[2].FLWheelTrail && back.FXs[2].RLWheelTrail);
}

// The reader takes lists also as list records (an items array longer than the used count), members in any
// order, and members it does not know.
TEST(ReplayFile, ReadsListRecordsAndMembersByName) {
    const Replay r = Sample(2);
    // The namespace differs from the real one and must not matter, unlike the type name itself,
    // which a later test has refused.
    Object root("Other.Namespace.Replay");
    const Object written = r.ToObjectGraph();
    // Walking backwards reverses the member order, so a reader that relied on position would fail.
    for (auto it = written.members.rbegin(); it != written.members.rend(); ++it) {
        if (it->first == "TimesOfRecords") {
            auto list = std::make_shared<Object>("List of Single", true);
            // Four items with a used size of 2: the two trailing zeros must be dropped, or there
            // would be four times for two samples, running backwards.
            list->Add("_items", Value::Singles({r.TimesOfRecords[0], r.TimesOfRecords[1], 0, 0}))
                .Add("_size", Value::Of(std::int32_t{2}))
                .Add("_version", Value::Of(std::int32_t{5}));
            root.Add(it->first, Value::Class(list));
        } else {
            root.Add(it->first, it->second);
        }
    }
    root.Add("SomethingNew", Value::Of(3.0f));
    const Replay back = Read(Tarvik::ObjectGraph::Write(root, "Whatever, Version=9"));
    EXPECT_EQ(back.TimesOfRecords, r.TimesOfRecords);
    EXPECT_EQ(back.CarPositions, r.CarPositions);
}

TEST(ReplayFile, RefusesRecordsOfAnotherShapeNamingTheMember) {
    struct Case {
        const char* name;
        void (*change)(Replay&);
        // Part of the expected message; where only a member name is given, the rest of the wording
        // is left open.
        const char* reason;
    };
    const Case cases[] = {
        {"one sample", [](Replay& r) { r = Sample(1); }, "TimesOfRecords: fewer than two samples"},
        {"no samples", [](Replay& r) { r = Replay(4); }, "TimesOfRecords: fewer than two samples"},
        {"a short effects list", [](Replay& r) { r.FXs.pop_back(); }, "FXs: 2 entries for 3 samples"},
        {"a long rotation list",
         [](Replay& r) {
             r.CarRotations.push_back({0, 0, 0, 1});
         },
         "CarRotations"},
        {"a short wheel", [](Replay& r) { r.WheelsPositions[2].Postions.pop_back(); }, "WheelsPositions"},
        {"a short steering list", [](Replay& r) { r.SteeringAngle.clear(); }, "SteeringAngle"},
        {"a position that is no number", [](Replay& r) { r.CarPositions[1].Y = NAN; }, "CarPositions"},
        {"a zero rotation",
         [](Replay& r) {
             // All four components zero describe no rotation at all.
             r.CarRotations[1] = {0, 0, 0, 0};
         },
         "CarRotations"},
        {"time going back", [](Replay& r) { r.TimesOfRecords[2] = 0; }, "TimesOfRecords: times out of order"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so one change never carries over into the next.
        Replay r = Sample(3);
        c.change(r);
        // An accepted file gives an empty message, in which no reason is found, so wrongly
        // accepting one fails as well.
        EXPECT_NE(Refusal(Bytes(r)).find(c.reason), std::string::npos) << c.name << ": " << Refusal(Bytes(r));
    }
    // Another record type, and a replay without one of its lists.
    Object other("Tarvik.Settings");
    // The member is valid by itself, so the refusal has to come from the type name.
    other.Add("TimesOfRecords", Value::Singles({1, 2}));
    EXPECT_NE(Refusal(Tarvik::ObjectGraph::Write(other, "L")).find("not a replay"), std::string::npos);
    Object partial = Sample(2).ToObjectGraph();
    // Picks the member by its place in the written graph. Reordering ToObjectGraph would remove
    // another one, and the exact message below would then not match.
    partial.members.erase(partial.members.begin() + 3);  // WheelsPositions
    EXPECT_EQ(Refusal(Tarvik::ObjectGraph::Write(partial, "L")), "WheelsPositions: missing");
}

// Every cut of a good file and thousands of damaged copies are refused with a reason or read as a
// consistent replay; none crashes or asks for memory out of proportion (run under the sanitisers).
TEST(ReplayFile, TruncatedAndBitFlippedFilesAreRefusedOrConsistent) {
    const auto good = Bytes(Sample(4));
    // Starts with the empty file and stops one byte short of the whole, which would be accepted.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(Refusal(cut).empty()) << "cut at " << n;
    }
    // A fixed seed repeats the same damage on every run, so a failing trial can be reproduced.
    std::mt19937 random(20261229);
    int read = 0, refused = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        auto bytes = good;
        // One to four changes per copy: trial 7 gets 1 + 7 % 4 = 4.
        const int flips = 1 + trial % 4;
        for (int f = 0; f < flips; ++f) {
            // The same byte can be drawn twice, and flipping the same bit again restores it, so a
            // copy may even end up undamaged.
            const std::size_t at = random() % bytes.size();
            if (trial % 5 == 0)
                bytes[at] = 0xFF;  // lengths and counts turned huge
            else
                bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        try {
            const Replay r = Read(bytes);
            ++read;
            // A damaged value may pass unnoticed, but the lists must still agree in length, or
            // code stepping through the samples could run past the end of one.
            const std::size_t n = r.TimesOfRecords.size();
            EXPECT_GE(n, 2u);
            EXPECT_EQ(r.CarPositions.size(), n);
            EXPECT_EQ(r.CarRotations.size(), n);
            EXPECT_EQ(r.FXs.size(), n);
            for (const auto& wheel : r.WheelsPositions)
                EXPECT_EQ(wheel.Postions.size(), n);
        } catch (const std::runtime_error& e) {
            ++refused;
            EXPECT_NE(std::string(e.what()), "");
        }
    }
    // At least a quarter of the 4,000 copies must be turned away, so a reader that accepted nearly
    // everything would not pass.
    EXPECT_GT(refused, 1000);
    // The accepted count is only reported, not checked.
    RecordProperty("read", read);
}

}  // namespace
