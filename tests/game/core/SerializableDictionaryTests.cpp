/*
 * Tests a dictionary kept as two parallel lists, one of keys and one of values, which is also its
 * JSON form. Entries stay in the order they were added, and a duplicate key is reported, not
 * stored. Stored data can arrive with lists of unequal length, so the last test fixes what each
 * operation does when a value is missing. Errors go to the log, where LogCapture counts them.
 */
#include "game/core/SerializableDictionary.h"

#include "engine/platform/Log.h"
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Tarvik::SerializableDictionary;
using Tarvik::TechTag;
using Levels = SerializableDictionary<TechTag, std::uint8_t>;
using Distances = SerializableDictionary<std::string, float>;

// A failed read is recorded as a test failure, yet the object is still returned and the test goes
// on.
template <class D>
D FromJson(std::string_view text) {
    D d;
    EXPECT_TRUE(Engine::Json::Read(text, d)) << text;
    return d;
}

// Collects what a range-for over the dictionary yields, so order and length can be compared.
template <class D>
std::vector<typename D::KeyValuePair> Entries(const D& d) {
    std::vector<typename D::KeyValuePair> out;
    for (auto pair : d)
        out.push_back(pair);
    return out;
}

TEST(SerializableDictionary, StoredFormIsTwoListsInEntryOrder) {
    Levels empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(Engine::Json::Write(empty), R"({"KeysList":[],"ValuesList":[]})");

    Levels levels;
    // Turbo is stored as 4 and engine as 1; adding turbo first shows that the lists follow
    // insertion and are not sorted by key.
    levels.Add(TechTag::turbo, 2);
    levels.Add(TechTag::engine, 3);
    const std::string text = Engine::Json::Write(levels);
    EXPECT_EQ(text, R"({"KeysList":[4,1],"ValuesList":[2,3]})");
    const Levels back = FromJson<Levels>(text);
    EXPECT_EQ(back.Keys(), levels.Keys());
    EXPECT_EQ(back.Values(), levels.Values());

    Distances distances;
    distances.Set("Mirran GT", 12.5f);
    EXPECT_EQ(Engine::Json::Write(distances), R"({"KeysList":["Mirran GT"],"ValuesList":[12.5]})");
}

TEST(SerializableDictionary, OperationsKeepOrderAndRefuseDuplicates) {
    LogCapture log;
    Levels d;
    d.Add(TechTag::engine, 3);
    // The second Add is refused: the first value 3 stays and one error is logged.
    d.Add(TechTag::engine, 5);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Get(TechTag::engine), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Key[engine] already exists"), 1);

    d.Set(TechTag::brakes, 1);  // absent: appended
    d.Set(TechTag::engine, 9);  // present: replaced in place
    d.Add({TechTag::tires, 4});
    EXPECT_EQ(d.Keys(), (std::vector<TechTag>{TechTag::engine, TechTag::brakes, TechTag::tires}));
    EXPECT_EQ(d.Values(), (std::vector<std::uint8_t>{9, 1, 4}));
    EXPECT_TRUE(d.Contains({TechTag::brakes, 1}));
    EXPECT_FALSE(d.Contains({TechTag::brakes, 2}));
    // An absent key does not match, not even against the default value 0.
    EXPECT_FALSE(d.Contains({TechTag::ecu, 0}));

    // Starting at 77 shows that a failed lookup overwrites the output with the default.
    std::uint8_t value = 77;
    EXPECT_FALSE(d.TryGetValue(TechTag::ecu, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(d.TryGetValue(TechTag::tires, value));
    EXPECT_EQ(value, 4);

    // Removing a pair needs the value to match as well; engine holds 9 by now, so 1 removes
    // nothing.
    EXPECT_FALSE(d.Remove({TechTag::engine, 1}));
    EXPECT_TRUE(d.Remove(TechTag::engine));
    EXPECT_FALSE(d.Remove(TechTag::engine));
    EXPECT_EQ(d.Keys(), (std::vector<TechTag>{TechTag::brakes, TechTag::tires}));
    EXPECT_EQ(d.Values(), (std::vector<std::uint8_t>{1, 4}));

    const auto entries = Entries(d);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(TechTag::brakes, std::uint8_t{1}));
    EXPECT_EQ(entries[1], std::make_pair(TechTag::tires, std::uint8_t{4}));
    // Still the one error from the repeated Add: failed lookups and removals are silent.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(SerializableDictionary, DamagedStoredDataNeverReadsOutsideTheValues) {
    LogCapture log;
    const std::string mismatch = "SerializableDictionary Exception [KeysList.Count != Values.Count]";

    // A repeated key: the first occurrence wins.
    Levels repeated = FromJson<Levels>(R"({"KeysList":[4,4],"ValuesList":[1,2]})");
    EXPECT_EQ(repeated.Get(TechTag::turbo), 1);

    // Three keys, two values.
    const std::string_view shortValues = R"({"KeysList":[1,2,4],"ValuesList":[7,8]})";
    Levels d = FromJson<Levels>(shortValues);
    // ContainsKey consults the keys alone, so the unequal lengths do not matter to it and nothing
    // is cleared yet.
    EXPECT_TRUE(d.ContainsKey(TechTag::ecu));
    EXPECT_EQ(Entries(d).size(), 2u);  // enumeration stops at the shorter list
    std::uint8_t value = 5;
    // Engine is refused although its value 7 is present: TryGetValue reports the unequal lengths,
    // empties the dictionary and hands back the default. Get, further down, still returns 8 for
    // ecu from the same data.
    EXPECT_FALSE(d.TryGetValue(TechTag::engine, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, mismatch), 1);

    // The key whose value is missing: reported the same way, then treated as absent.
    const auto missingValue = [&](auto operation) {
        // The operation empties the damaged dictionary, so every call starts from a fresh one and
        // returns it for inspection.
        Levels damaged = FromJson<Levels>(shortValues);
        operation(damaged);
        return damaged;
    };
    EXPECT_EQ(missingValue([](Levels& l) { EXPECT_EQ(l.Get(TechTag::turbo), 0); }).Count(), 0);
    EXPECT_EQ(missingValue([](Levels& l) { EXPECT_FALSE(l.Remove(TechTag::turbo)); }).Count(), 0);
    EXPECT_EQ(missingValue([](Levels& l) { EXPECT_FALSE(l.Contains({TechTag::turbo, 0})); }).Count(), 0);
    // Set clears the damaged lists first and then appends, which leaves its own entry alone in
    // them.
    const Levels set = missingValue([](Levels& l) { l.Set(TechTag::turbo, 6); });
    EXPECT_EQ(set.Keys(), std::vector<TechTag>{TechTag::turbo});
    EXPECT_EQ(set.Values(), std::vector<std::uint8_t>{6});
    // One report from TryGetValue above and one from each of the four operations here.
    EXPECT_EQ(log.Count(LogLevel::Error, mismatch), 5);
    // Keys whose values exist still work without a report.
    Levels intact = FromJson<Levels>(shortValues);
    EXPECT_EQ(intact.Get(TechTag::ecu), 8);
    EXPECT_EQ(log.Count(LogLevel::Error, mismatch), 5);

    // Reading an absent key is a caller error: logged, default value.
    EXPECT_EQ(intact.Get(TechTag::mass), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Key[mass] not found"), 1);
}

}  // namespace
