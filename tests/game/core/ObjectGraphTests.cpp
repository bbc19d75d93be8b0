/*
 * Checks the object graph reader from three sides: a graph made by the writer, a hand-made stream
 * with record forms the writer does not use, and streams that must be refused. The Bytes builder
 * appends raw fields in call order, so a test spells out a record as one chain. Parse fills a
 * Graph or returns false with a reason; after that, Root, Member and Deref lead to the values.
 */
#include "game/core/ObjectGraph.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Tarvik::ObjectGraph::Graph;
using Tarvik::ObjectGraph::Item;
using Tarvik::ObjectGraph::Object;
using Tarvik::ObjectGraph::Value;

// Little-endian stream building for hand-made records.
struct Bytes {
    std::vector<std::uint8_t> b;
    // Keeps the low eight bits of the value. Returning the builder lets the fields of a record be
    // chained in stream order.
    Bytes& U8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // The cast to unsigned makes the shifts work on the bit pattern: 9 gives 09 00 00 00 and -1
    // gives four bytes of FF.
    Bytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& F32(float v) { return I32(std::bit_cast<std::int32_t>(v)); }
    Bytes& F64(double v) {
        const auto u = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    // The length takes a single byte here, so texts have to stay short: a size of 256 would be
    // written as 0. Longer length forms are spelled out byte by byte where a case needs one.
    Bytes& Text(const std::string& s) {
        U8(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Just the root id varies; it has to match the id of a later record, or the stream is refused.
    Bytes& Header(std::int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

TEST(ObjectGraph, WrittenGraphReadsBackByMemberNameWithSharedClassesAndReferences) {
    // Flag is false for x = 1 and true for x = 2, so the two points in the array differ in both
    // members.
    auto point = [](float x) {
        auto o = std::make_shared<Object>("Game.Point");
        o->Add("X", Value::Of(x)).Add("Flag", Value::Of(x > 1));
        return o;
    };
    // The same holder is placed under Later and inside Holders, so the writer meets one object by
    // two routes.
    auto holder = std::make_shared<Object>("Game.Holder");
    holder->Add("Points", Value::Structs("Game.Point", {point(1), point(2)}));
    Object root("Game.Root");
    root.Add("Count", Value::Of(std::int32_t{-7}))
        .Add("Inline", Value::Struct(point(5)))
        .Add("Later", Value::Class(holder))
        .Add("Floats", Value::Singles({0.5f, -2}))
        .Add("Holders", Value::Classes("Game.Holder", {holder, nullptr}))
        .Add("Nothing", Value::Class(nullptr));
    const auto bytes = Tarvik::ObjectGraph::Write(root, "Lib");

    Graph g;
    std::string error;
    ASSERT_TRUE(g.Parse(bytes, error)) << error;
    const auto* r = g.Root();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TypeName(), "Game.Root");
    EXPECT_EQ(r->Member("Count")->integer, -7);
    EXPECT_EQ(r->Member("Missing"), nullptr);
    // Deref is applied to inline values as well as to references, so a caller need not know how a
    // member was stored.
    EXPECT_EQ(g.Deref(*r->Member("Inline"))->Member("X")->number, 5);
    EXPECT_EQ(r->Member("Later")->kind, Item::Kind::Reference);  // class records follow later
    const auto* later = g.Deref(*r->Member("Later"));
    ASSERT_TRUE(later);
    const auto* points = g.Deref(*later->Member("Points"));
    ASSERT_TRUE(points && points->isArray);
    ASSERT_EQ(points->items.size(), 2u);
    // The second point reuses the first one's class description.
    EXPECT_EQ(g.Deref(points->items[1])->TypeName(), "Game.Point");
    EXPECT_EQ(g.Deref(points->items[1])->Member("X")->number, 2);
    // Booleans read back through the integer field; 2 > 1 was stored as true.
    EXPECT_EQ(g.Deref(points->items[1])->Member("Flag")->integer, 1);
    const auto* floats = g.Deref(*r->Member("Floats"));
    ASSERT_EQ(floats->items.size(), 2u);
    EXPECT_EQ(floats->items[1].number, -2);
    const auto* holders = g.Deref(*r->Member("Holders"));
    ASSERT_EQ(holders->items.size(), 2u);
    EXPECT_EQ(g.Deref(holders->items[0])->TypeName(), "Game.Holder");
    // A null element keeps its slot, so the array still has two items.
    EXPECT_EQ(holders->items[1].kind, Item::Kind::Null);
    EXPECT_EQ(r->Member("Nothing")->kind, Item::Kind::Null);
}

TEST(ObjectGraph, ReadsRecordFormsTheWriterDoesNotUse) {
    // A library named just before the class that uses it, a class without member types (every member a
    // record of its own), a string by reference, an object array with a run of nulls, an offset array of
    // doubles, and a reference to a record that comes later.
    Bytes s;
    s.Header(1);
    // The library id 9 is the number that ends the class record below.
    s.U8(12).I32(9).Text("Some library, version 3");
    s.U8(3).I32(1).Text("Game.Loose").I32(4).Text("A").Text("B").Text("C").Text("D").I32(9);
    s.U8(8).U8(6).F64(2.5);            // A: a typed double
    s.U8(9).I32(20);                   // B: a string later on
    s.U8(9).I32(21);                   // C: an object array later on
    s.U8(12).I32(10).Text("Another");  // D: a library, then an offset array of doubles, inline
    // Two doubles whose index starts at 5 in the stream. The reader still stores them from 0, so
    // the value -1 is items[1].
    s.U8(7).I32(22).U8(3).I32(1).I32(2).I32(5).U8(0).U8(6).F64(1).F64(-1);
    s.U8(6).I32(20).Text("hello");
    // Four slots are announced: a run of three nulls fills 0 to 2, and the typed 42 lands in slot
    // 3.
    s.U8(16).I32(21).I32(4).U8(13).U8(3).U8(8).U8(8).I32(42);
    s.U8(11);
    Graph g;
    std::string error;
    ASSERT_TRUE(g.Parse(s.b, error)) << error;
    const auto* r = g.Root();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Member("A")->number, 2.5);
    EXPECT_EQ(g.Text(*r->Member("B")), "hello");
    const auto* objects = g.Deref(*r->Member("C"));
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->items.size(), 4u);
    EXPECT_EQ(objects->items[0].kind, Item::Kind::Null);
    EXPECT_EQ(objects->items[2].kind, Item::Kind::Null);
    EXPECT_EQ(objects->items[3].integer, 42);
    const auto* doubles = g.Deref(*r->Member("D"));
    ASSERT_TRUE(doubles && doubles->isArray);
    EXPECT_EQ(doubles->items[1].number, -1);
}

// The reasons are matched as parts of the error text, so rewording a message in the parser can
// fail a case here.
TEST(ObjectGraph, RefusesDamagedAndHostileStreamsWithAReason) {
    // Writes the header and a class with the single member V, and stops where the value of V is
    // due. The caller appends that value and the rest of the stream.
    auto classHead = [](Bytes& s) {
        s.Header(1);
        s.U8(5).I32(1).Text("Game.A").I32(1).Text("V").U8(7).U8(11).I32(2);
    };
    struct Case {
        const char* name;
        Bytes stream;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Bytes s;
        classHead(s);
        // The array claims 2147483647 elements while two bytes follow, so the length has to be
        // compared with the remaining data before it is relied on.
        s.U8(9).I32(3).U8(15).I32(3).I32(0x7FFFFFFF).U8(11).U8(11);
        cases.push_back({"array length far beyond the data", s, "larger than the data"});
    }
    {
        Bytes s;
        classHead(s);
        s.U8(9).I32(3).U8(15).I32(3).I32(-1).U8(11).U8(11);
        cases.push_back({"negative length", s, "negative"});
    }
    {
        Bytes s;
        s.Header(1).U8(5).I32(1).Text("Game.A").I32(0x40000000);
        cases.push_back({"member count beyond the data", s, "larger than the data"});
    }
    {
        Bytes s;
        // The length is spread over five bytes with seven bits in each, low bits first: four times
        // 7F and then 07 make 2147483647. No character follows.
        s.Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);
        cases.push_back({"text length beyond the data", s, "longer than the data"});
    }
    {
        Bytes s;
        s.Header(1).U8(1).I32(1).I32(77).U8(11);
        cases.push_back({"class record naming an unknown class", s, "unknown class"});
    }
    {
        Bytes s;
        // Both texts claim id 1, which would leave a reference to 1 ambiguous.
        s.Header(1).U8(6).I32(1).Text("a").U8(6).I32(1).Text("b").U8(11);
        cases.push_back({"two records with one id", s, "one id"});
    }
    {
        Bytes s;
        // The array has two slots, but the run announces three nulls.
        s.Header(1).U8(16).I32(1).I32(2).U8(14).I32(3).U8(11);
        cases.push_back({"more nulls than the array holds", s, "more nulls"});
    }
    {
        Bytes s;
        s.Header(1).U8(7).I32(1).U8(2).I32(2).I32(2).I32(2).U8(0).U8(8);
        cases.push_back({"an array of two dimensions", s, "more than one dimension"});
    }
    {
        Bytes s;
        // The header names record 5 as the root, and the stream holds just record 1.
        s.Header(5).U8(6).I32(1).Text("x").U8(11);
        cases.push_back({"a root that is not there", s, "root"});
    }
    {
        Bytes s;
        s.Header(1).U8(6).I32(1).Text("x");
        cases.push_back({"no end record", s, "ends in the middle"});
    }
    {
        Bytes s;
        // These two bytes are an opening brace and a quotation mark, the way a JSON text begins.
        s.U8(0x7B).U8(0x22);
        cases.push_back({"text that is not a stream", s, "not a saved object graph"});
    }
    {
        // A record holding itself a thousand levels deep.
        Bytes s;
        s.Header(1).U8(4).I32(1).Text("Game.Nest").I32(1).Text("N").U8(2);
        // Each round opens another record, with ids 2 to 1001, that reuses the layout of class 1
        // as the value of the member N before it. The depth limit must act within these thousand
        // levels, or the data would run out first and give another reason.
        for (int i = 0; i < 1000; ++i)
            s.U8(1).I32(2 + i).I32(1);
        cases.push_back({"records nested without end", s, "nested too deeply"});
    }
    // A new Graph for each case keeps the outcome of one stream from reaching the next.
    for (const auto& c : cases) {
        Graph g;
        std::string error;
        EXPECT_FALSE(g.Parse(c.stream.b, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
