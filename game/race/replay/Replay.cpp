/*
 * Converts a recorded run to the object graph that is saved, and back. ToObjectGraph writes each
 * list under its member name, and FromObjectGraph looks the same names up through Reader, so the
 * two must change together. Reading treats the graph as unproven: Reader checks the kind of each
 * value, FromObjectGraph checks lengths and ranges, and the first failure throws through Refuse. A
 * caller therefore gets a whole replay or an exception, and playback can index the per-sample
 * lists without checks of its own.
 */
#include "game/race/replay/Replay.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace Tarvik {

namespace {

using ObjectGraph::Item;
using ObjectGraph::Object;
using ObjectGraph::Value;

// These type names go into the saved data. Reading checks the type of the root record only and
// finds everything below it by member name.
constexpr const char* kVector3 = "Tarvik.SerializableVector3";
constexpr const char* kQuaternion = "Tarvik.SerializableQuaternion";
constexpr const char* kPositions = "Tarvik.PostionsList";
constexpr const char* kDamage = "Tarvik.DamageRecordData";
constexpr const char* kFX = "Tarvik.FXData";

// A wheel count no car comes near; more is a damaged file.
constexpr std::size_t kMaxWheels = 64;

std::shared_ptr<Object> Vector3Object(const SerializableVector3& v) {
    auto o = std::make_shared<Object>(kVector3);
    o->Add("X", Value::Of(v.X)).Add("Y", Value::Of(v.Y)).Add("Z", Value::Of(v.Z));
    return o;
}

std::shared_ptr<Object> QuaternionObject(const SerializableQuaternion& q) {
    auto o = std::make_shared<Object>(kQuaternion);
    o->Add("X", Value::Of(q.X)).Add("Y", Value::Of(q.Y)).Add("Z", Value::Of(q.Z)).Add("W", Value::Of(q.W));
    return o;
}

// The type name is passed apart from the elements, so an empty list still tells what it would
// hold.
template <class T, class F>
Value Structs(const char* type, const std::vector<T>& list, F make) {
    std::vector<std::shared_ptr<Object>> elements;
    elements.reserve(list.size());
    for (const T& item : list)
        elements.push_back(make(item));
    return Value::Structs(type, std::move(elements));
}

// Being noreturn, it lets the callers use a pointer right after the check that refuses null. A
// message reads like "FXs: 3 entries for 4 samples".
[[noreturn]] void Refuse(std::string_view where, std::string_view why) {
    throw std::runtime_error(fmt::format("{0}: {1}", where, why));
}

// Walks the graph by member name; every failure names the member.
class Reader {
public:
    // Keeps a reference, and List returns spans into the graph's records, so the graph must
    // outlive both the reader and those spans.
    explicit Reader(const ObjectGraph::Graph& graph) : g_(graph) {}

    // Tells three failures apart: a member that is not there, one that is null, and one of another
    // kind.
    const ObjectGraph::Record& Record(const Item* item, std::string_view where) const {
        if (!item)
            Refuse(where, "missing");
        const ObjectGraph::Record* record = g_.Deref(*item);
        if (!record)
            Refuse(where, item->kind == Item::Kind::Null ? "empty" : "not a record");
        return *record;
    }

    // The entries of a list member: an array, or a list record holding its items array and used count.
    std::span<const Item> List(const ObjectGraph::Record& owner, std::string_view name) const {
        const ObjectGraph::Record& list = Record(owner.Member(name), name);
        if (list.isArray)
            return list.items;
        const Item* size = list.Member("_size");
        const ObjectGraph::Record& items = Record(list.Member("_items"), name);
        if (!items.isArray || !size || size->kind != Item::Kind::Integer)
            Refuse(name, "not a list");
        // The items array may be longer than the used count: a _size of 5 over 8 items yields the
        // first 5. A larger count than the array holds has to be refused here, because taking that
        // many from the span would read past its end.
        if (size->integer < 0 || static_cast<std::uint64_t>(size->integer) > items.items.size())
            Refuse(name, "a count beyond its items");
        return std::span<const Item>(items.items).first(static_cast<std::size_t>(size->integer));
    }

    // NaN and infinity count as numbers here; callers that need finite values test for them
    // afterwards.
    static float Number(const Item* item, std::string_view where) {
        if (!item || !item->IsNumber())
            Refuse(where, "not a number");
        return static_cast<float>(item->AsNumber());
    }
    static bool Flag(const Item* item, std::string_view where) {
        // Whole numbers are accepted as flags too, with anything but 0 meaning true.
        if (!item || (item->kind != Item::Kind::Boolean && item->kind != Item::Kind::Integer))
            Refuse(where, "not a flag");
        return item->integer != 0;
    }
    static std::int32_t Integer(const Item* item, std::string_view where) {
        // The stored integer is wider than the result, so the range is tested before the cast
        // could change the value.
        if (!item || item->kind != Item::Kind::Integer || item->integer < INT32_MIN ||
            item->integer > INT32_MAX)
            Refuse(where, "not a whole number");
        return static_cast<std::int32_t>(item->integer);
    }

    std::vector<float> Floats(const ObjectGraph::Record& owner, std::string_view name) const {
        std::vector<float> out;
        const auto items = List(owner, name);
        // List has already checked the count against the items present, so a false count in the
        // data cannot cause a huge reservation.
        out.reserve(items.size());
        for (const Item& item : items)
            out.push_back(Number(&item, name));
        return out;
    }
    SerializableVector3 Vector3(const Item* item, std::string_view where) const {
        const ObjectGraph::Record& r = Record(item, where);
        return {Number(r.Member("X"), where), Number(r.Member("Y"), where), Number(r.Member("Z"), where)};
    }
    std::vector<SerializableVector3> Vector3s(const ObjectGraph::Record& owner, std::string_view name) const {
        std::vector<SerializableVector3> out;
        const auto items = List(owner, name);
        out.reserve(items.size());
        for (const Item& item : items)
            out.push_back(Vector3(&item, name));
        return out;
    }

private:
    const ObjectGraph::Graph& g_;
};

bool Finite(const SerializableVector3& v) {
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

}  // namespace

// A wheel number outside 0 to 3, negative ones included, leaves no trail.
bool FXData::Trail(int wheel) const {
    switch (wheel) {
        case 0:
            return FLWheelTrail;
        case 1:
            return FRWheelTrail;
        case 2:
            return RLWheelTrail;
        case 3:
            return RRWheelTrail;
        default:
            return false;
    }
}

// g++ 12 takes the move of a long member name into an object's list for a copy past the end of the string
// (false bounds warnings, given when the standard headers come precompiled).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
ObjectGraph::Object Replay::ToObjectGraph() const {
    Object root("Tarvik.Replay");
    // The member names, misspelled ones such as "Postions" included, are the keys that
    // FromObjectGraph reads by. Renaming one here alone makes saved replays unreadable.
    root.Add("TimesOfRecords", Value::Singles(TimesOfRecords));
    root.Add("CarPositions", Structs(kVector3, CarPositions, Vector3Object));
    root.Add("CarRotations", Structs(kQuaternion, CarRotations, QuaternionObject));
    std::vector<std::shared_ptr<Object>> wheels;
    for (const PostionsList& wheel : WheelsPositions) {
        auto o = std::make_shared<Object>(kPositions);
        o->Add("Postions", Structs(kVector3, wheel.Postions, Vector3Object));
        wheels.push_back(std::move(o));
    }
    // The wheel entries are written as class objects, unlike the vectors and rotations, which are
    // written as structs.
    root.Add("WheelsPositions", Value::Classes(kPositions, std::move(wheels)));
    root.Add("FrontAxleRPM", Value::Singles(FrontAxleRPM));
    root.Add("RearAxleRPM", Value::Singles(RearAxleRPM));
    root.Add("SteeringAngle", Value::Singles(SteeringAngle));
    // Hits are events rather than samples, so this list has its own length and each entry carries
    // its tick.
    root.Add("DamageRecords", Structs(kDamage, DamageRecords, [](const DamageRecordData& d) {
                 auto o = std::make_shared<Object>(kDamage);
                 o->Add("Tick", Value::Of(d.Tick))
                     .Add("DamagePoint", Value::Struct(Vector3Object(d.DamagePoint)))
                     .Add("DamageForce", Value::Struct(Vector3Object(d.DamageForce)))
                     .Add("SurfaceNormal", Value::Struct(Vector3Object(d.SurfaceNormal)))
                     .Add("MassFactor", Value::Of(d.MassFactor))
                     .Add("DamageMultiplier", Value::Of(0.0f));
                 return o;
             }));
    root.Add("FXs", Structs(kFX, FXs, [](const FXData& fx) {
                 auto o = std::make_shared<Object>(kFX);
                 o->Add("EngineRPM", Value::Of(fx.EngineRPM))
                     .Add("FLWheelTrail", Value::Of(fx.FLWheelTrail))
                     .Add("FRWheelTrail", Value::Of(fx.FRWheelTrail))
                     .Add("RLWheelTrail", Value::Of(fx.RLWheelTrail))
                     .Add("RRWheelTrail", Value::Of(fx.RRWheelTrail));
                 return o;
             }));
    return root;
}
#pragma GCC diagnostic pop

Replay Replay::FromObjectGraph(const ObjectGraph::Graph& graph) {
    // The reader and all the spans it returns are used only within this call, while the graph is
    // alive; the result holds its own copies.
    const Reader in(graph);
    const ObjectGraph::Record* root = graph.Root();
    if (!root || root->isArray)
        Refuse("the record", "not a replay");
    const std::string_view type = root->TypeName();
    const std::size_t dot = type.rfind('.');
    // Only the part after the last dot counts: "Tarvik.Replay" and a plain "Replay" both pass,
    // whatever the namespace.
    if ((dot == std::string_view::npos ? type : type.substr(dot + 1)) != "Replay")
        Refuse("the record", "not a replay");

    Replay r;
    r.TimesOfRecords = in.Floats(*root, "TimesOfRecords");
    const std::size_t n = r.TimesOfRecords.size();
    // Playback moves between a current and a next sample, starting with 0 and 1, so one sample is
    // not enough.
    if (n < 2)
        Refuse("TimesOfRecords", "fewer than two samples");
    // Finiteness is tested first because a comparison with NaN is false and would let it pass as
    // in order. Equal neighbors are allowed, and ReplayPlayer::Update has to cope with a time span
    // of zero.
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(r.TimesOfRecords[i]) || (i > 0 && r.TimesOfRecords[i] < r.TimesOfRecords[i - 1]))
            Refuse("TimesOfRecords", "times out of order");
    // Playback uses one index for all per-sample lists, so each of them must have exactly as many
    // entries as there are times.
    auto expect = [n](std::size_t size, std::string_view name) {
        if (size != n)
            Refuse(name, fmt::format("{0} entries for {1} samples", size, n));
    };

    r.CarPositions = in.Vector3s(*root, "CarPositions");
    expect(r.CarPositions.size(), "CarPositions");
    for (const auto& p : r.CarPositions)
        if (!Finite(p))
            Refuse("CarPositions", "not a position");

    for (const Item& item : in.List(*root, "CarRotations")) {
        const ObjectGraph::Record& q = in.Record(&item, "CarRotations");
        r.CarRotations.push_back(
            {Reader::Number(q.Member("X"), "CarRotations"), Reader::Number(q.Member("Y"), "CarRotations"),
             Reader::Number(q.Member("Z"), "CarRotations"), Reader::Number(q.Member("W"), "CarRotations")});
        const auto& b = r.CarRotations.back();
        // This is the squared length, so the limit of 1e-6 refuses quaternions shorter than 0.001,
        // which have no usable direction to normalize. A NaN or infinite component makes the sum
        // non-finite and is caught by the same test.
        const float length = b.X * b.X + b.Y * b.Y + b.Z * b.Z + b.W * b.W;
        if (!std::isfinite(length) || length < 1e-6f)
            Refuse("CarRotations", "not a rotation");
    }
    expect(r.CarRotations.size(), "CarRotations");

    const auto wheels = in.List(*root, "WheelsPositions");
    // Tested before the loop, since each wheel brings a full list of positions. The count is not
    // compared with any car here; playback uses the smaller of the two counts.
    if (wheels.size() > kMaxWheels)
        Refuse("WheelsPositions", "too many wheels");
    for (const Item& item : wheels) {
        PostionsList wheel;
        wheel.Postions = in.Vector3s(in.Record(&item, "WheelsPositions"), "Postions");
        // Each wheel's list is checked by itself, so one short wheel refuses the whole replay.
        expect(wheel.Postions.size(), "WheelsPositions");
        for (const auto& p : wheel.Postions)
            if (!Finite(p))
                Refuse("WheelsPositions", "not a position");
        r.WheelsPositions.push_back(std::move(wheel));
    }

    r.FrontAxleRPM = in.Floats(*root, "FrontAxleRPM");
    expect(r.FrontAxleRPM.size(), "FrontAxleRPM");
    r.RearAxleRPM = in.Floats(*root, "RearAxleRPM");
    expect(r.RearAxleRPM.size(), "RearAxleRPM");
    r.SteeringAngle = in.Floats(*root, "SteeringAngle");
    expect(r.SteeringAngle.size(), "SteeringAngle");

    // Any number of hits is fine, none included. Their ticks are not checked for order, and
    // playback takes them in the order they are stored.
    for (const Item& item : in.List(*root, "DamageRecords")) {
        const ObjectGraph::Record& d = in.Record(&item, "DamageRecords");
        DamageRecordData data;
        data.Tick = Reader::Integer(d.Member("Tick"), "DamageRecords");
        data.DamagePoint = in.Vector3(d.Member("DamagePoint"), "DamagePoint");
        data.DamageForce = in.Vector3(d.Member("DamageForce"), "DamageForce");
        data.SurfaceNormal = in.Vector3(d.Member("SurfaceNormal"), "SurfaceNormal");
        data.MassFactor = Reader::Number(d.Member("MassFactor"), "DamageRecords");
        // A hit is refused as a whole if any part is not finite, because these values go on into
        // the damage calculation.
        if (!Finite(data.DamagePoint) || !Finite(data.DamageForce) || !Finite(data.SurfaceNormal) ||
            !std::isfinite(data.MassFactor))
            Refuse("DamageRecords", "not a hit");
        r.DamageRecords.push_back(data);
    }

    for (const Item& item : in.List(*root, "FXs")) {
        const ObjectGraph::Record& f = in.Record(&item, "FXs");
        FXData fx;
        fx.EngineRPM = Reader::Number(f.Member("EngineRPM"), "FXs");
        fx.FLWheelTrail = Reader::Flag(f.Member("FLWheelTrail"), "FXs");
        fx.FRWheelTrail = Reader::Flag(f.Member("FRWheelTrail"), "FXs");
        fx.RLWheelTrail = Reader::Flag(f.Member("RLWheelTrail"), "FXs");
        fx.RRWheelTrail = Reader::Flag(f.Member("RRWheelTrail"), "FXs");
        r.FXs.push_back(fx);
    }
    // The trails and engine speed are read with the sample index as well, so this list must match
    // the times like the others.
    expect(r.FXs.size(), "FXs");
    return r;
}

}  // namespace Tarvik
