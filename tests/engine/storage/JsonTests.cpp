/*
 * Checks the JSON reader and writer on plain structs. A struct lists its members once in a Fields
 * template, and the same list serves both directions: Write turns it into compact text, Read fills
 * an existing object from text and collects errors by key path. ReadOptions selects strict keys,
 * names the document in messages and supplies the lookup for object references. Several tests
 * write, read back and compare bit patterns, because text that merely looks right could still lose
 * precision.
 */
#include "engine/platform/Log.h"
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Stored as its number. The one-byte base type sets the range, so 300 is refused when read.
enum class Kind : std::uint8_t { None = 0, Road = 2, Dirt = 7 };

struct Spring {
    float spring = 0;
    float damper = 0;
    // The visitor gets each key with a reference to the member, so a writer can read the value and
    // a reader can assign it. The order of the calls is the order of the keys in the text.
    template <class F>
    void Fields(F& f) {
        f("spring", spring);
        f("damper", damper);
    }
};

// Holds one member for nearly each kind of value the format supports, so a single round trip
// covers them. The defaults matter: a key absent from the text leaves its member as it was.
struct Record {
    bool flag = false;
    std::int8_t small = 0;
    std::int32_t count = 0;
    std::int64_t ticks = 0;
    std::uint64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Kind kind = Kind::None;
    std::vector<int> levels;
    std::vector<Spring> springs;
    std::array<float, 3> offsets{};
    // Left out of the text while empty.
    std::optional<int> best;
    Spring front;
    Vector3 position;
    Color tint;
    std::vector<Quaternion> turns;

    template <class F>
    void Fields(F& f) {
        f("flag", flag);
        f("small", small);
        f("count", count);
        f("ticks", ticks);
        f("big", big);
        f("ratio", ratio);
        f("precise", precise);
        f("name", name);
        f("kind", kind);
        f("levels", levels);
        f("springs", springs);
        f("offsets", offsets);
        f("best", best);
        f("front", front);
        f("position", position);
        f("tint", tint);
        f("turns", turns);
    }
};

struct FloatList {
    std::vector<float> values;
    template <class F>
    void Fields(F& f) {
        f("values", values);
    }
};

// Reading options for documents where a misspelt key must be an error; the name is put in front of
// each message.
Json::ReadOptions Strict(std::string name) {
    Json::ReadOptions options;
    options.documentName = std::move(name);
    options.rejectUnknownKeys = true;
    return options;
}

Record Sample() {
    Record r;
    r.flag = true;
    r.small = -5;
    r.count = 3000;
    r.ticks = 621355968000000000 + 36000000000;  // exact beyond a double's 53 bits
    // Too large for a signed 64-bit integer, so it must be written and read as unsigned.
    r.big = std::numeric_limits<std::uint64_t>::max();
    r.ratio = 0.1f;
    r.precise = 1.000000059604644775390625;  // halfway between two floats: a double keeps all of it
    // Brings in a letter outside ASCII, which is written as it is, and quotes and a newline, which
    // are escaped.
    r.name = "Jämtland \"A\"\n";
    r.kind = Kind::Dirt;
    r.levels = {1, 2, 3};
    r.springs = {{25000, 2500}, {1.5f, 0}};
    r.offsets = {0.25f, -1, 1e-7f};
    r.front = {60000, 5000};
    r.position = {1, 2, 3};
    r.tint = {1, 0.5f, 0, 1};
    r.turns = {Quaternion(0, 0.5f, 0, 0.8660254f)};
    return r;
}

TEST(Json, WritesCompactInDeclarationOrderAndReadsBackExactly) {
    Record r = Sample();
    const std::string text = Json::Write(r);
    // Whole floats carry no decimal point, vectors and colours become plain lists, and "best" does
    // not appear because the sample leaves it empty.
    EXPECT_EQ(text,
              "{\"flag\":true,\"small\":-5,\"count\":3000,\"ticks\":621356004000000000,"
              "\"big\":18446744073709551615,\"ratio\":0.1,\"precise\":1.0000000596046448,\"name\":"
              "\"J\xC3\xA4mtland "
              "\\\"A\\\"\\n\","
              "\"kind\":7,\"levels\":[1,2,3],\"springs\":[{\"spring\":25000,\"damper\":2500},"
              "{\"spring\":1.5,\"damper\":0}],\"offsets\":[0.25,-1,1e-07],\"front\":{\"spring\":60000,"
              "\"damper\":5000},\"position\":[1,2,3],\"tint\":[1,0.5,0,1],"
              "\"turns\":[[0,0.5,0,0.8660254]]}");

    Record back;
    back.best = 4;  // absent in the text: an optional present before reading stays as it was
    ASSERT_TRUE(Json::Read(text, back, Strict("r.json")));
    EXPECT_EQ(back.best, 4);
    // Cleared again, or the second text would contain a "best" key that the first does not have.
    back.best.reset();
    EXPECT_EQ(Json::Write(back), text);
    EXPECT_EQ(back.ticks, r.ticks);
    EXPECT_EQ(back.big, r.big);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ratio), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(back.precise, r.precise);
}

TEST(Json, FloatsTakeTheirShortestExactText) {
    EXPECT_EQ(Json::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(Json::FormatFloat(7500), "7500");
    EXPECT_EQ(Json::FormatFloat(1.0000002f), "1.0000002");

    // A spread of bit patterns over the whole range reads back bit for bit, with the one value (and its
    // negative) that a read through double would round to its neighbour.
    std::vector<float> values{std::bit_cast<float>(0x15ae43fdu), std::bit_cast<float>(0x95ae43fdu)};
    // Starts at the smallest subnormal and stops below 0x7F800000, the pattern of infinity, which
    // gives 28688 finite values. The negative loop below takes wider steps and adds 1793; its last
    // step stays under 2^32, so the counter does not wrap.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x00012345u)
        values.push_back(std::bit_cast<float>(bits));
    for (std::uint32_t bits = 0x80000001u; bits < 0xFF800000u; bits += 0x00123457u) {
        values.push_back(std::bit_cast<float>(bits));
    }
    FloatList list{values};
    FloatList back;
    ASSERT_TRUE(Json::Read(Json::Write(list), back));
    ASSERT_EQ(back.values.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Stops at the first mismatch, since a fault in the conversion could otherwise print
        // thousands of failures.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.values[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
}

TEST(Json, NonFiniteNumbersAreWrittenAsZeroWithAnError) {
    LogCapture log;
    Record r;
    r.ratio = std::numeric_limits<float>::quiet_NaN();
    // The bad value sits in the second element, so that the logged path has to carry the index,
    // springs[1].spring.
    r.springs = {{1, 2}, {std::numeric_limits<float>::infinity(), 3}};
    const std::string text = Json::Write(r);
    EXPECT_NE(text.find("\"ratio\":0,"), std::string::npos);
    EXPECT_NE(text.find("{\"spring\":0,\"damper\":3}"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error, "ratio: not a finite number"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "springs[1].spring: not a finite number"), 1);
    Record back;
    // JSON has no spelling for NaN or infinity. The zero in their place keeps the document
    // readable.
    EXPECT_TRUE(Json::Read(text, back));
}

TEST(Json, StrictReadingNamesFileAndKeyOfEveryFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds exactly one fault. In the "turns" row the three-number and four-number
    // entries are both accepted, which leaves only the pair as an error. The text cut off after
    // the colon is nine characters long, so the parser reports column 10, just past its end.
    const Case cases[] = {
        {R"({"count":1,"colour":2})", "car.json: colour: unknown key"},
        {R"({"front":{"spring":1,"sprnig":2}})", "car.json: front.sprnig: unknown key"},
        {R"({"springs":[{"spring":1},{"damper":"x"}]})", "car.json: springs[1].damper: expected a number"},
        {R"({"springs":[{},{"extra":1}]})", "car.json: springs[1].extra: unknown key"},
        {R"({"count":2.5})", "car.json: count: expected a whole number"},
        {R"({"count":"3"})", "car.json: count: expected a number"},
        {R"({"count":3000000000})", "car.json: count: number out of range"},
        {R"({"small":300})", "car.json: small: number out of range"},
        {R"({"kind":300})", "car.json: kind: number out of range"},
        {R"({"big":-1})", "car.json: big: number out of range"},
        {R"({"ratio":1e39})", "car.json: ratio: number out of range"},
        {R"({"levels":[1,true]})", "car.json: levels[1]: expected a number"},
        {R"({"offsets":[1,2]})", "car.json: offsets: expected 3 elements"},
        {R"({"front":[1]})", "car.json: front: expected an object"},
        {R"({"flag":1})", "car.json: flag: expected true or false"},
        {R"({"tint":[1,2]})", "car.json: tint: a colour is three or four numbers"},
        {R"({"tint":"red"})", "car.json: tint: expected a list"},
        {R"({"turns":[[0,90,0],[1,2],[0,0,0,1]]})", "car.json: turns[1]: a rotation is three Euler angles"},
        {R"({"turns":["x",[0,0,0]]})", "car.json: turns[0]: expected a list"},
        {R"({"count":)", "car.json: parse error at line 1, column 10"},
        {R"([1,2])", "car.json: expected an object"},
    };
    for (const Case& c : cases) {
        Record r;
        // Values that no case text contains, so a member overwritten by a refused number would
        // show.
        r.count = 9;
        r.small = 9;
        auto result = Json::Read(c.text, r, Strict("car.json"));
        EXPECT_FALSE(result) << c.text;
        ASSERT_FALSE(result.errors.empty()) << c.text;
        // Only the start is compared, because a message may go on with further detail, as the
        // parser's own text does.
        EXPECT_EQ(result.FirstError().substr(0, std::string_view(c.error).size()), c.error) << c.text;
        EXPECT_EQ(result.errors.size(), 1u) << "one fault, one message: " << c.text;
        EXPECT_EQ(r.small, 9) << "a value out of range is not stored: " << c.text;
    }
}

TEST(Json, LenientReadingIgnoresUnknownKeysAndKeepsMissingFields) {
    Record r;
    r.count = 12;
    r.front = {7, 8};
    // The unknown "future" value is skipped with all it contains. "front" is merged into the
    // existing object: damper changes and spring keeps its 7.
    auto result = Json::Read(R"({"future":{"a":[1]},"front":{"damper":3},"name":"x"})", r);
    EXPECT_TRUE(result);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.front.spring, 7);
    EXPECT_EQ(r.front.damper, 3);
    EXPECT_EQ(r.name, "x");
}

TEST(Json, ListsAreReadIntoFreshElements) {
    Record r;
    r.springs = {{1, 2}, {3, 4}, {5, 6}};
    ASSERT_TRUE(Json::Read(R"({"springs":[{"spring":9}]})", r));
    ASSERT_EQ(r.springs.size(), 1u);
    EXPECT_EQ(r.springs[0].spring, 9);
    // Not 2: the element is built anew and then filled, so nothing of the old first element shows
    // through. Nested objects outside a list behave the other way and keep their missing members.
    EXPECT_EQ(r.springs[0].damper, 0);
}

// A handle appears in the text as the path of its object, or as null.
struct Link {
    Handle<Object> target;
    template <class F>
    void Fields(F& f) {
        f("target", target);
    }
};

TEST(Json, ObjectReferencesAreReadAsPathsThroughTheDocument) {
    Object body;
    Json::ReadOptions options = Strict("scene.json");
    // Prefixed to the keys in messages, so that a fragment read on its own still reports its place
    // in the whole document.
    options.keyPath = "objects[3].components[0]";
    // The lookup gets the path and a test for the handle's type. It returns an empty id and fills
    // the error when nothing fits; the reader then adds document and key.
    options.findObject = [&](std::string_view path, bool (*isType)(const Object&), std::string& error) {
        if (path == "Car/Body" && isType(body))
            return body.Id();
        error = "no object at \"" + std::string(path) + "\"";
        return ObjectId{};
    };
    Link link;
    ASSERT_TRUE(Json::Read(R"({"target":"Car/Body"})", link, options));
    EXPECT_EQ(link.target.Get(), &body);
    // The link still holds the body from the read above, so an empty handle here shows that null
    // clears it.
    EXPECT_TRUE(Json::Read(R"({"target":null})", link, options));
    EXPECT_FALSE(link.target);

    auto result = Json::Read(R"({"target":"Car/Roof"})", link, options);
    EXPECT_EQ(result.FirstError(), "scene.json: objects[3].components[0].target: no object at \"Car/Roof\"");
    // These options have no lookup, and a reference is then an error instead of being dropped
    // silently.
    result = Json::Read(R"({"target":"Car/Body"})", link, Strict("save.json"));
    EXPECT_EQ(result.FirstError(), "save.json: target: object references are not supported in this document");
}

TEST(Json, InvalidUtf8IsReplacedAndReported) {
    LogCapture log;
    Record r;
    r.name = "ok\xFFok";
    const std::string text = Json::Write(r);
    // The single bad byte becomes U+FFFD, EF BF BD in UTF-8, and the text around it is kept.
    EXPECT_NE(text.find("\"name\":\"ok\xEF\xBF\xBDok\""), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error, "name: text is not UTF-8"), 1);
    Record back;
    EXPECT_TRUE(Json::Read(text, back));
}

}  // namespace
}  // namespace Engine
