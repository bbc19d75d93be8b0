/*
 * Reads a car's JSON into body kits and builds a model file and a brake mask for each kit. ReadCar
 * resolves kits that start from other kits and checks the values; BakeCar then hands the kits one
 * by one to BakeKit. The shape rests on Section, which gives the right half of the body's outline
 * at any z as a fixed number of rows: Loft strings sections into the shell and also searches them
 * to find where lamps, vents, mirrors and wings touch the surface. Lengths are metres, +z is
 * forward, +y up and -x the left side. Pieces are built in car coordinates with their own normals,
 * joined to the body or a bumper, given tail coordinates, and only then moved to their own centres
 * and written as nodes.
 */
#include "tools/bake/Car.h"

#include "tools/bake/Decals.h"
#include "tools/bake/Glb.h"
#include "tools/bake/Image.h"
#include "tools/bake/Shapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace Bake {

namespace {

// Steps of each stretch of the half section: bottom, bottom corner, lower side, widest curve, upper side,
// shoulder, window band, roof edge, top. The rows between them are fixed, so that every station has the
// same corners and the loft is a grid.
constexpr int kSteps[9] = {3, 3, 2, 4, 2, 4, 5, 3, 6};
// These row numbers are running sums of kSteps: 3, 6, 8, 12, 14, 18, 23, 26, 32. Changing a step
// count means changing them too, along with the rows picked by number for the shadow hull in
// BakeKit. Row 7 is the middle of the lower side, between rows 6 and 8.
constexpr int kBottomEnd = 3;   // rows 0..3: the underside
constexpr int kLowEnd = 7;      // rows 3..7: the dark lower body (sills, arch lips)
// Halfway through the widest curve, which runs from row 8 to row 12, so it is the point of that
// curve nearest its key corner.
constexpr int kCrease = 10;     // the widest line of the flank
constexpr int kSideEnd = 18;    // rows 7..18: the painted side up to the shoulder
constexpr int kWindowEnd = 23;  // rows 18..23: the window band (trim, side glass)
// The 32 steps of kSteps plus the closing point on the centre line.
constexpr int kRows = 33;       // rows 23..32: roof edge and top
// Material numbers used while meshes are being built. Paint goes into the file unchanged, so
// BakeKit has to add the paint material first; glass is given its final number when it is split
// off.
constexpr int kPaint = 0, kGlass = 1;
// The largest change of surface, relative to a part's size, that thinning the bumpers, glass and lamps of
// their needless triangles may make (open edges, the outlines of lamps and plates, stay where they are).
constexpr float kThinError = 0.001f;

// The patch passed in carries the defaults, so a key left out keeps the caller's value. The size
// check comes last and therefore covers the defaults as well.
Patch ReadPatch(const Source& s, Patch p) {
    p.x = s.Number("x", p.x);
    p.y = s.Number("y", p.y);
    p.width = s.Number("width", p.width);
    p.height = s.Number("height", p.height);
    p.slant = s.Number("slant", p.slant);
    p.roundness = s.Number("roundness", p.roundness);
    p.color = s.Colour("color", p.color);
    if (p.width <= 0 || p.height <= 0)
        s.Fail("width", "a patch needs a width and a height above 0");
    return p;
}

// Reads one kit that is already merged with the kits it starts from. Parts such as the wing,
// intake, brake bar, diffuser, scoop and lamp pod stay unset when their key is missing, and
// BakeKit tests for that before building them.
CarKit ReadKit(const Source& s, const std::string& name) {
    CarKit k;
    k.name = name;
    // Pairs along the car are written rear end first, so x is the rear z and y the front z; the
    // cabin span and side glass below follow the same order.
    const Vec2 length = s.Pair("length");
    k.rear = length.x;
    k.front = length.y;
    if (k.front - k.rear < 2)
        s.Fail("length", "a car is at least 2 m long");
    const Source side = s.Child("side");
    k.sill = Profile(side.Profile("sill"));
    k.belt = Profile(side.Profile("belt"));
    k.top = Profile(side.Profile("top"));
    // Without a crown of its own the roof's middle stands 3 cm above its edge over the whole
    // length.
    k.crown = side.Has("crown") ? Profile(side.Profile("crown")) : Profile({{0, 0.03f}, {1, 0.03f}});
    const Source plan = s.Child("plan");
    k.width = Profile(plan.Profile("width"));
    k.topWidth = Profile(plan.Profile("topWidth"));
    if (s.Has("shape")) {
        const Source shape = s.Child("shape");
        k.bottomRadius = shape.Number("bottomRadius", k.bottomRadius);
        k.shoulderRadius = shape.Number("shoulderRadius", k.shoulderRadius);
        k.roofRadius = shape.Number("roofRadius", k.roofRadius);
        k.tumbleUnder = shape.Number("tumbleUnder", k.tumbleUnder);
        k.shoulderInset = shape.Number("shoulderInset", k.shoulderInset);
        k.bulge = shape.Number("bulge", k.bulge);
        k.bulgeRadius = shape.Number("bulgeRadius", k.bulgeRadius);
        k.crease = shape.Flag("crease", k.crease);
        k.flare = shape.Number("flare", k.flare);
        // Held to at least 5 cm so that the flare fades out over some distance; a negative value
        // could otherwise put the end of the fade before its start in FlareAt.
        k.flareReach = std::max(0.05f, shape.Number("flareReach", k.flareReach));
        k.skirt = shape.Number("skirt", k.skirt);
        k.noseLength = shape.Number("nose", k.noseLength);
        k.tailLength = shape.Number("tail", k.tailLength);
        k.stations = shape.Integer("stations", k.stations);
    }
    const Source cabin = s.Child("cabin");
    const Vec2 span = cabin.Pair("span");
    k.cabinRear = span.x;
    k.cabinFront = span.y;
    const Vec2 sideGlass = cabin.Pair("sideGlass");
    k.sideRear = sideGlass.x;
    k.sideFront = sideGlass.y;
    if (cabin.Has("pillars"))
        k.pillars = cabin.Numbers("pillars");
    k.pillarWidth = cabin.Number("pillarWidth", k.pillarWidth);
    k.glassSlope = cabin.Number("glassSlope", k.glassSlope);
    // CockpitAbout, the lining and the glass test all walk from the cabin's rear to its front, so
    // the order matters as well as the limits.
    if (k.cabinRear >= k.cabinFront || k.cabinRear < k.rear || k.cabinFront > k.front)
        cabin.Fail("span", "the cabin lies inside the body, rear end first");
    const Source bumpers = s.Child("bumpers");
    k.bumperRear = bumpers.Number("rear");
    k.bumperFront = bumpers.Number("front");
    // The 5 cm margins leave each bumper a stretch of its own, and the last test leaves some body
    // between them.
    if (k.bumperRear <= k.rear + 0.05f || k.bumperFront >= k.front - 0.05f || k.bumperRear >= k.bumperFront)
        bumpers.Fail("front", "bumpers part from the body inside its length");
    // Zero means no splitter; BakeKit builds one for values above zero.
    k.splitter = bumpers.Number("splitter", 0);
    k.paint = s.Colour("paint", k.paint);
    k.trim = s.Colour("trim", k.trim);
    const Source lamps = s.Child("lamps");
    const Source frontLamp = lamps.Child("front"), rearLamp = lamps.Child("rear");
    // The defaults are given in the order x, y, width, height, slant, roundness, colour. The x is
    // that of the right lamp; the left one is made by negating it.
    k.headlamp = ReadPatch(frontLamp, {0.6f, 0.6f, 0.3f, 0.1f, 0, 4, {0.95f, 0.95f, 0.9f, 1}});
    k.taillamp = ReadPatch(rearLamp, {0.6f, 0.7f, 0.3f, 0.08f, 0, 4, {0.8f, 0.05f, 0.04f, 1}});
    k.headInner = frontLamp.Text("inner", k.headInner);
    k.tailInner = rearLamp.Text("inner", k.tailInner);
    // LampLens draws no inner shape for a word it does not know and would leave a dim, empty lens,
    // so a misspelt word is stopped here with the lamp it belongs to.
    for (const auto& [inner, where] :
         {std::pair{k.headInner, &frontLamp}, std::pair{k.tailInner, &rearLamp}}) {
        if (inner != "twin" && inner != "bar" && inner != "ring" && inner != "none")
            where->Fail("inner", "expected twin, bar, ring or none");
    }
    // The reverse lamps sit below the inner half of the tail lamps unless the source places them.
    {
        // With the default tail lamp (x 0.6, y 0.7, 0.3 wide, 0.08 high) the width is 0.12 and the
        // height 0.04. The lamp then lies at x = 0.6 - 0.15 + 0.06 + 0.02 = 0.53 and y = 0.7 -
        // 0.04 - 0.025 - 0.02 = 0.615, a gap of 2.5 cm below the tail lamp.
        const Bake::Patch& t = k.taillamp;
        const float w = std::max(0.08f, t.width * 0.4f), h = std::clamp(t.height * 0.5f, 0.035f, 0.06f);
        Bake::Patch fallback{t.x - t.width * 0.5f + w * 0.5f + 0.02f,
                             t.y - t.height * 0.5f - 0.025f - h * 0.5f,
                             w,
                             h,
                             t.slant,
                             4,
                             {0.5f, 0.5f, 0.52f, 1}};
        // The computed patch also serves as the defaults, so a source may give just the keys it
        // wants to change.
        k.reverseLamp = lamps.Has("reverse") ? ReadPatch(lamps.Child("reverse"), fallback) : fallback;
    }
    if (lamps.Has("brakeBar"))
        k.brakeBar =
            ReadPatch(lamps.Child("brakeBar"), {0, 0.7f, 0.6f, 0.04f, 0, 6, {0.8f, 0.05f, 0.04f, 1}});
    k.grille = ReadPatch(s.Child("grille"), {0, 0.4f, 0.7f, 0.12f, 0, 6, {0.05f, 0.05f, 0.05f, 1}});
    if (s.Has("intake"))
        k.intake = ReadPatch(s.Child("intake"), {0, 0.25f, 1.0f, 0.08f, 0, 6, {0.04f, 0.04f, 0.04f, 1}});
    k.plate = ReadPatch(s.Child("plate"), {0, 0.45f, 0.42f, 0.11f, 0, 8, {0.9f, 0.9f, 0.84f, 1}});
    const Source mirrors = s.Child("mirrors");
    k.mirrorZ = mirrors.Number("z");
    k.mirrorY = mirrors.Number("y");
    if (s.Has("wing")) {
        const Source w = s.Child("wing");
        Wing wing;
        wing.z = w.Number("z");
        wing.height = w.Number("height");
        wing.span = w.Number("span");
        wing.chord = w.Number("chord");
        wing.thickness = w.Number("thickness", wing.thickness);
        wing.angle = w.Number("angle", wing.angle);
        wing.plate = w.Number("plate", wing.plate);
        const std::string mount = w.Text("mount", "swanNeck");
        if (mount != "swanNeck" && mount != "pillars")
            w.Fail("mount", "expected swanNeck or pillars");
        wing.swanNeck = mount == "swanNeck";
        wing.paintedBlade = w.Flag("paintedBlade", wing.paintedBlade);
        wing.paintedPlates = w.Flag("paintedPlates", wing.paintedPlates);
        k.wing = wing;
    }
    if (s.Has("panelLines")) {
        const Source lines = s.Child("panelLines");
        if (lines.Has("side"))
            k.sideLines = lines.Numbers("side");
        if (lines.Has("top"))
            k.topLines = lines.Numbers("top");
    }
    if (s.Has("vents")) {
        // The meaning of the pair depends on the surface: on the side it is (z, y), on the top (x,
        // z). Loft::Lay takes the two numbers in the same sense.
        for (const Source& v : s.Children("vents")) {
            Vent vent;
            const std::string on = v.Text("on", "side");
            if (on != "side" && on != "top")
                v.Fail("on", "expected side or top");
            vent.top = on == "top";
            const Vec2 at = v.Pair("at");
            vent.a = at.x;
            vent.b = at.y;
            vent.length = v.Number("length", vent.length);
            vent.height = v.Number("height", vent.height);
            vent.slats = v.Integer("slats", vent.slats);
            // One message covers the three limits. A slat count below one would leave too few
            // columns to show a slat.
            if (vent.length <= 0 || vent.height <= 0 || vent.slats < 1)
                v.Fail("length", "a vent needs a length, a height and a slat");
            k.vents.push_back(vent);
        }
    }
    if (s.Has("diffuser")) {
        const Source d = s.Child("diffuser");
        Diffuser diffuser;
        diffuser.width = d.Number("width", diffuser.width);
        diffuser.height = d.Number("height", diffuser.height);
        diffuser.fins = d.Integer("fins", diffuser.fins);
        k.diffuser = diffuser;
    }
    if (s.Has("extras")) {
        const Source e = s.Child("extras");
        k.mudFlaps = e.Flag("mudFlaps", false);
        k.roofRails = e.Flag("roofRails", false);
        if (e.Has("scoop")) {
            const Source c = e.Child("scoop");
            k.scoop = Scoop{c.Number("z"), c.Number("width", 0.4f), c.Number("height", 0.08f),
                            c.Number("length", 0.5f)};
        }
        if (e.Has("lampPod")) {
            const Source c = e.Child("lampPod");
            k.lampPod = LampPod{c.Number("z"), c.Number("y"), c.Number("spacing", 0.3f),
                                c.Number("radius", 0.08f), c.Integer("count", 4)};
        }
    }
    if (s.Has("arches")) {
        const Source a = s.Child("arches");
        k.archGap = a.Number("gap", k.archGap);
        k.archWall = a.Number("wall", k.archWall);
    }
    // Tested whether or not the kit has a shape block. The number is spread over the body's whole
    // length, and Loft::Stations shares it out between the stretches.
    if (k.stations < 20 || k.stations > 400)
        s.Fail("shape", "stations must be 20 to 400");
    return k;
}

}  // namespace

// Reads and checks a whole car before anything is built. The file is opened by its real path,
// while shownName is what error messages carry.
CarSource ReadCar(const std::string& file, const std::string& shownName) {
    const nlohmann::json json = ReadJsonFile(file, shownName);
    const Source top(json, shownName);
    CarSource car;
    car.name = top.Text("car", "");
    if (car.name.empty())
        top.Fail("car", "missing");
    car.wheelRadius = top.Number("wheelRadius");
    if (car.wheelRadius <= 0.1f || car.wheelRadius > 0.8f)
        top.Fail("wheelRadius", "must lie between 0.1 and 0.8 m");
    const Source wheels = top.Child("wheels");
    // The order is fixed: 0 front left, 1 front right, 2 rear left, 3 rear right. Code working on
    // the half section takes 1 and 3 as one wheel for each axle, and the skirts use 2 and 0 for
    // the ends of the left side.
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i)
        car.wheels[static_cast<size_t>(i)] = wheels.Triple(names[i]);
    if (car.wheels[0].x >= 0 || car.wheels[1].x <= 0 || car.wheels[0].z <= car.wheels[2].z)
        wheels.Fail("FL", "left wheels lie at negative x, front wheels ahead of the rear ones");
    // Kits may start from another kit and override some keys; merged before reading so that every key is
    // checked once, in the kit that uses it.
    const nlohmann::json& kitsJson = json.contains("kits") ? json["kits"] : nlohmann::json();
    const Source kits = top.Child("kits");
    // Each merged kit has an allocation of its own, so its address holds while the vector grows,
    // and the contents last until the next call on the same thread.
    static thread_local std::vector<std::unique_ptr<nlohmann::json>> merged;
    merged.clear();
    // Kits of their own first, so that a fault in a kit that others start from is reported where it is.
    std::vector<std::string> kitNames = kits.Keys();
    // The partition is stable, so kits keep their order within both groups. Entries that are no
    // objects count as having no template and are therefore reported early.
    std::stable_partition(kitNames.begin(), kitNames.end(), [&](const std::string& n) {
        return !kitsJson[n].is_object() || !kitsJson[n].contains("template");
    });
    for (const std::string& name : kitNames) {
        nlohmann::json kit = kitsJson[name];
        if (!kit.is_object())
            kits.Fail(name, "expected an object");
        // The kit's own name opens the chain, so a kit that names itself is caught like a longer
        // ring. Without the chain such a ring would keep the loop running for ever.
        std::vector<std::string> chain{name};
        while (kit.contains("template")) {
            if (!kit["template"].is_string() || !kitsJson.contains(kit["template"].get<std::string>()))
                kits.Fail(name + ".template", "names no kit of this car");
            const std::string base = kit["template"].get<std::string>();
            if (std::find(chain.begin(), chain.end(), base) != chain.end())
                kits.Fail(name + ".template", "kits start from each other in a ring");
            chain.push_back(base);
            // The base is copied and the kit laid over it. If C starts from B and B from A, the
            // first pass gives B with C's changes, still holding B's template, and the second lays
            // that over A. The nearest kit therefore wins.
            nlohmann::json patched = kitsJson[base];
            // Must go before the merge. Left in, the kit's own template would overwrite the one
            // inherited from the base, and the next pass would meet the same name again and report
            // a ring.
            kit.erase("template");
            // A merge patch works key by key inside objects but replaces arrays whole, and a null
            // removes the inherited key: "wing": null gives a kit without the wing of its base.
            patched.merge_patch(kit);
            kit = patched;
        }
        merged.push_back(std::make_unique<nlohmann::json>(kit));
        kits.Has(name);
        // The path names the kit that uses the values, even when the faulty one was inherited from
        // another kit.
        const Source s(*merged.back(), shownName, "kits." + name);
        car.kits.push_back(ReadKit(s, name));
        s.CheckAllRead();
    }
    // An empty kits object passes through the loop untouched and is caught here.
    if (car.kits.empty())
        top.Fail("kits", "a car needs at least one body kit");
    top.CheckAllRead();
    return car;
}

namespace {

// The height of the wheel opening's edge at z: a circle about the hub, wider than the tyre by the
// gap. With a radius of 0.4 and a hub at 0.35 it is 0.75 over the hub and 0.35 + 0.32 = 0.67 at
// 0.24 m from it. Away from both wheels the result is -1e9, which loses against the sill in the
// caller's maximum.
float ArchTop(const CarKit& kit, const CarSource& car, float z) {
    const float r = car.wheelRadius + kit.archGap;
    float top = -1e9f;
    for (size_t i : {size_t(1), size_t(3)}) {
        const Vec3 c = car.wheels[i];
        const float dz = z - c.z;
        // The strict test keeps the root above zero, but it also means that the very edge of the
        // opening counts as outside. Stations and the arch walls step 4 mm inwards for that
        // reason.
        if (std::abs(dz) < r)
            top = std::max(top, c.y + std::sqrt(r * r - dz * dz));
    }
    return top;
}

// The extra width of flared arches at z: full over a wheel, fading to none `flareReach` past its opening.
float FlareAt(const CarKit& k, const CarSource& car, float z) {
    // Zero or less switches the flare off, and the section keeps its plain width.
    if (k.flare <= 0)
        return 0;
    const float r = car.wheelRadius + k.archGap;
    float f = 0;
    // The larger of the two wheels' shares is taken, not their sum, so the flare does not exceed
    // its full width between close axles. With an opening of 0.4 and a reach of 0.2 it is full up
    // to 0.34 m from the hub, half at 0.47 and gone at 0.6.
    for (size_t i : {size_t(1), size_t(3)})
        f = std::max(f, 1 - SmoothStep(r * 0.85f, r + k.flareReach, std::abs(z - car.wheels[i].z)));
    return k.flare * f;
}

// The point at distance d from the first point on the way to the second. Points that coincide have
// no direction, so the first is returned instead of dividing by zero.
Vec2 Towards(Vec2 from, Vec2 to, float d) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float l = std::sqrt(dx * dx + dy * dy);
    if (l < 1e-6f)
        return from;
    return {from.x + dx / l * d, from.y + dy / l * d};
}

float Distance(Vec2 a, Vec2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The section at a z inside the body's length.
std::vector<Vec2> InnerSection(const CarKit& k, const CarSource& car, float z, bool arches) {
    const float yb = k.belt.At(z);
    float y0 = k.sill.At(z);
    // The wheel opening is cut simply by lifting the underside to the arch. It stops 5 cm below
    // the belt line, so the flank keeps some height above a large wheel.
    if (arches)
        y0 = std::max(y0, std::min(ArchTop(k, car, z), yb - 0.05f));
    const float w = k.width.At(z) + FlareAt(k, car, z);
    // The shoulder lies at w - shoulderInset, and the roof is held 2 cm further in, so that the
    // window band leans inwards whatever the profiles say.
    const float wt = std::min(k.topWidth.At(z), w - k.shoulderInset - 0.02f);
    // At least 10 cm of height remains, so the section does not collapse or turn over where the
    // top profile runs low.
    const float yt = std::max(k.top.At(z), y0 + 0.1f);
    // The corners of the half outline before rounding, from the middle of the underside outwards
    // and up to the middle of the roof. The first and last lie on the centre line and stay sharp,
    // so the arrays below are filled for corners 1 to 4.
    const Vec2 key[6] = {
        {0, y0},  {w - k.tumbleUnder, y0}, {w, y0 + k.bulge * (yb - y0)}, {w - k.shoulderInset, yb},
        {wt, yt}, {0, yt + k.crown.At(z)}};
    const float radius[6] = {0, k.bottomRadius, k.bulgeRadius, k.shoulderRadius, k.roofRadius, 0};
    Vec2 a[6], b[6];
    for (int i = 1; i < 5; ++i) {
        // A corner takes at most 45% of either edge beside it. Two neighbours then use up to 90%
        // of their common edge and cannot overlap. A radius of 0.1 between edges of 0.5 and 0.12
        // is cut to 0.054.
        const float d =
            std::min({radius[i], 0.45f * Distance(key[i - 1], key[i]), 0.45f * Distance(key[i], key[i + 1])});
        a[i] = Towards(key[i], key[i - 1], d);
        b[i] = Towards(key[i], key[i + 1], d);
    }
    std::vector<Vec2> out;
    // Writes the start of the stretch but not its end, which the next piece writes as its own
    // start. That way no point appears twice, and a stretch of no length still yields its full
    // number of rows.
    auto line = [&](Vec2 p, Vec2 q, int steps) {
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            out.push_back({Lerp(p.x, q.x, t), Lerp(p.y, q.y, t)});
        }
    };
    // A quadratic curve from a to b pulled towards the corner point: halfway it is a quarter a,
    // half the corner and a quarter b. A corner without radius gives the same point several times,
    // which keeps the row count.
    auto corner = [&](int i, int steps) {
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float u = 1 - t;
            out.push_back({u * u * a[i].x + 2 * u * t * key[i].x + t * t * b[i].x,
                           u * u * a[i].y + 2 * u * t * key[i].y + t * t * b[i].y});
        }
    };
    // The nine calls follow the order of kSteps. Their order decides which row is which part of
    // the body, and the row constants depend on it.
    line(key[0], a[1], kSteps[0]);
    corner(1, kSteps[1]);
    line(b[1], a[2], kSteps[2]);
    corner(2, kSteps[3]);
    line(b[2], a[3], kSteps[4]);
    corner(3, kSteps[5]);
    line(b[3], a[4], kSteps[6]);
    corner(4, kSteps[7]);
    line(b[4], key[5], kSteps[8]);
    // The pieces leave out their ends, so the last point is added by hand: 32 + 1 = kRows.
    out.push_back(key[5]);
    return out;
}

// Past either end the last section shrinks towards its middle along a quarter circle: a rounded nose.
struct EndShape {
    float z;      // where the section is taken
    float scale;  // 1 at the end, less beyond it
};

EndShape EndAt(const CarKit& k, float z) {
    if (z > k.front) {
        // s runs from 0 at the body's end to 1 at the tip. At s = 0.6 the root is 0.8 and the
        // scale 1 - 0.32 * 0.2 = 0.936; at the tip it is 0.68. The nose thus ends in a smaller
        // section, which Shell closes with a flat cap.
        const float s = std::clamp((z - k.front) / k.noseLength, 0.0f, 1.0f);
        return {k.front, 1 - 0.32f * (1 - std::sqrt(1 - s * s))};
    }
    if (z < k.rear) {
        // The same curve for the tail, with less shrinking: 0.75 remains at the tip.
        const float s = std::clamp((k.rear - z) / k.tailLength, 0.0f, 1.0f);
        return {k.rear, 1 - 0.25f * (1 - std::sqrt(1 - s * s))};
    }
    return {z, 1};
}

bool Inside(const std::vector<Vec2>& half, float x, float y) {
    // The half section closed along the centre line.
    bool inside = false;
    // Counts the edges crossed by a ray towards +x; an odd number means inside. Starting j at the
    // last point closes the outline along the centre line. The height test lets an edge count only
    // when its ends lie on different sides of y, which also rules out dividing by zero. Callers
    // pass the absolute x, as there is just the right half.
    const size_t n = half.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = half[i], b = half[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Turns every face of a patch over when its first one looks against `outward`.
void FaceOutwards(MeshData& mesh, Vec3 outward) {
    // One triangle decides for a whole part, so the part must be wound one way throughout and face
    // roughly one direction. Two opposite flanks cannot share a call.
    for (auto& part : mesh.parts) {
        if (part.indices.size() < 3)
            continue;
        const Vec3 a = mesh.vertices[part.indices[0]].position, b = mesh.vertices[part.indices[1]].position,
                   c = mesh.vertices[part.indices[2]].position;
        if (Dot(Cross(b - a, c - a), outward) >= 0)
            continue;
        // Exchanging two corners reverses a triangle's winding.
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3)
            std::swap(part.indices[i + 1], part.indices[i + 2]);
    }
}

// Surface queries and mesh builders over one kit. It holds references, so the kit and the car must
// outlive it. The queries build sections afresh on each call and share no stored state, so they
// may be called in any order.
struct Loft {
    const CarKit& kit;
    const CarSource& car;

    // The z where a ray along the body's length from outside meets the surface at (x, y).
    float SurfaceZ(float x, float y, bool front) const {
        // Walks inwards from the tip in steps of 1 cm until the point lies inside the section,
        // then halves that last step 12 times, to about 0.01 / 4096 m. A point within the tip's
        // flat end is inside at once and gives the tip's z. The walk covers 3 m; where nothing is
        // met the result is about that far in.
        const float dir = front ? -1.0f : 1.0f;
        float outside = front ? kit.front + kit.noseLength : kit.rear - kit.tailLength;
        float z = outside;
        for (int i = 0; i < 300; ++i) {
            if (Inside(Section(kit, car, z), std::abs(x), y))
                break;
            outside = z;
            z += dir * 0.01f;
        }
        // From here on the surface lies between the two values: one is the last point found
        // outside, the other the first found inside.
        float in = z;
        for (int i = 0; i < 12; ++i) {
            const float mid = (in + outside) * 0.5f;
            (Inside(Section(kit, car, mid), std::abs(x), y) ? in : outside) = mid;
        }
        return (in + outside) * 0.5f;
    }

    // The widest x of the surface at a height, at z.
    float SurfaceX(float z, float y) const {
        // Cuts the outline's segments at the height and keeps the widest cut. A segment from (0.8,
        // 0.4) to (0.9, 0.6) cut at 0.5 gives 0.85. A height above or below the section gives 0,
        // the centre line.
        const auto half = Section(kit, car, z);
        float best = 0;
        for (size_t i = 0; i + 1 < half.size(); ++i) {
            const Vec2 a = half[i], b = half[i + 1];
            // The product is zero or negative when the height lies between the two ends or on one
            // of them. Level segments are left out, since they would divide by zero.
            if ((a.y - y) * (b.y - y) <= 0 && a.y != b.y)
                best = std::max(best, Lerp(a.x, b.x, (y - a.y) / (b.y - a.y)));
        }
        return best;
    }

    // The highest y of the upper surface over x, at z.
    float SurfaceY(float z, float x) const {
        const auto half = Section(kit, car, z);
        // Starts from the sill, which is the answer when x lies outside the upper surface.
        float best = kit.sill.At(z);
        x = std::abs(x);
        // Begins at the shoulder row, so that the flank and the underside, which also pass through
        // this x, are not taken for the roof.
        for (size_t i = kSideEnd; i + 1 < half.size(); ++i) {
            const Vec2 a = half[i], b = half[i + 1];
            if ((a.x - x) * (b.x - x) <= 0 && a.x != b.x)
                best = std::max(best, Lerp(a.y, b.y, (x - a.x) / (b.x - a.x)));
        }
        return best;
    }

    // A rounded patch laid on the flank on side `sx` (a = z, b = y) or from above (a = x, b = z), rows
    // across its height, columns along its length, coloured per corner by `color(column, row)`.
    template <class ColorAt>
    MeshData Lay(bool top, float sx, float a, float b, float length, float height, float roundness,
                 float lift, int rows, int cols, ColorAt color) const {
        MeshData mesh;
        for (int r = 0; r < rows; ++r) {
            // Needs at least two rows and two columns, as the steps are divided by one less than
            // their number.
            const float v = Lerp(-1, 1, static_cast<float>(r) / static_cast<float>(rows - 1));
            // The half length of the row on a rounded outline where |u| and |v| to the power of
            // the roundness add up to 1. With roundness 2 it is an ellipse: v = 0.6 gives 0.8.
            // With 8 the same row gives about 0.998, nearly a rectangle. The outermost rows shrink
            // to a point.
            const float extent =
                std::pow(std::max(0.0f, 1 - std::pow(std::abs(v), roundness)), 1 / roundness);
            for (int c = 0; c < cols; ++c) {
                const float u = Lerp(-1, 1, static_cast<float>(c) / static_cast<float>(cols - 1)) * extent;
                Vertex vertex;
                if (top) {
                    const float x = a + v * height * 0.5f, z = b + u * length * 0.5f;
                    vertex.position = {x, SurfaceY(z, x), z};
                    vertex.uv2 = PlanUV(x, z);
                } else {
                    const float z = a + u * length * 0.5f, y = b + v * height * 0.5f;
                    // At least 1 mm from the centre line, so the point keeps to its own side even
                    // at a height where the surface query finds nothing.
                    vertex.position = {sx * std::max(SurfaceX(z, y), 1e-3f), y, z};
                    vertex.uv2 = SideUV(vertex.position.x, y, z);
                }
                vertex.color = color(c, r);
                vertex.smoothGroup = 1;
                mesh.Add(vertex);
            }
        }
        mesh.Grid(0, 0, rows, cols);
        // The order matters: the faces are turned first, the normals follow from the faces, and
        // the lift then moves the patch along the normals. A patch facing inwards would sink into
        // the body.
        FaceOutwards(mesh, top ? Vec3{0, 1, 0} : Vec3{sx, 0, 0});
        mesh.ComputeNormals();
        for (Vertex& vertex : mesh.vertices)
            vertex.position += vertex.normal * lift;
        return mesh;
    }

    // Tells whether the faces between this row and the next are glass; z is the middle of the
    // strip. Rows 19 to 22 form the side windows, broken by the pillars. Rows 25 to 31 become
    // windscreen or rear window where the roof line inside the cabin is steeper than glassSlope.
    // Rows 18, 23 and 24 stay solid and frame the windows.
    bool IsGlass(int row, float z) const {
        if (row > kWindowEnd - 5 && row < kWindowEnd) {
            if (z < kit.sideRear || z > kit.sideFront)
                return false;
            for (float p : kit.pillars) {
                if (std::abs(z - p) < kit.pillarWidth * 0.5f)
                    return false;
            }
            return true;
        }
        if (row >= kWindowEnd + 2 && row < kRows - 1)
            return z > kit.cabinRear && z < kit.cabinFront && std::abs(kit.top.Slope(z)) > kit.glassSlope;
        return false;
    }

    // The flank is told by the sign of x, so a corner on the centre line of the left half (-0) stays left.
    static Vec2 SideUV(float x, float y, float z) {
        // The lower half of the decal picture holds the flanks: the right one at 0.5 to 0.75, the
        // left at 0.75 to 1, mirrored about 0.75. A point at z = 1.3 and y = 0.6 gets u = 0.75 and
        // v = 0.625 on the right or 0.875 on the left. Heights from 0.1 to 1.1 m are covered and
        // the rest is clamped.
        const float up = 0.25f * Clamp01((y - 0.1f) / 1.0f);
        return {Clamp01(0.5f + z / 5.2f), std::signbit(x) ? 0.75f + up : 0.75f - up};
    }
    // The upper half of the picture shows the car from above, x from -1.3 to 1.3 across and z from
    // 2.6 at the top to -2.6 at v = 0.5. The clamp keeps longer cars from running into the flank
    // pictures.
    static Vec2 PlanUV(float x, float z) {
        return {Clamp01(0.5f + x / 2.6f), std::clamp(0.25f - z / 10.4f, 0.0f, 0.5f)};
    }

    // The stations of a stretch of the body: even steps, plus stations at the arch edges so that they stay
    // crisp, plus the rounded end when the stretch reaches one.
    std::vector<float> Stations(float from, float to, bool roundRear, bool roundFront) const {
        // A stretch gets its share of the kit's stations by length, but at least 3 steps. With 100
        // stations on a 4.2 m body, a stretch of 1.05 m gets 25.
        const float length = kit.front - kit.rear;
        const int n = std::max(
            3, static_cast<int>(std::lround((to - from) / length * static_cast<float>(kit.stations))));
        std::vector<float> z;
        // Sine spacing crowds the stations towards the tip, where the quarter circle bends
        // hardest, and i = 4 is the tip itself. The order of pushing does not matter, as the list
        // is sorted below.
        if (roundRear) {
            for (int i = 4; i >= 1; --i)
                z.push_back(kit.rear - kit.tailLength * std::sin(static_cast<float>(i) / 4 * Pi / 2));
        }
        for (int i = 0; i <= n; ++i)
            z.push_back(Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
        const float r = car.wheelRadius + kit.archGap;
        for (size_t w : {size_t(1), size_t(3)}) {
            // The edges are taken 4 mm inside the opening, because ArchTop finds no arch at
            // exactly its radius. The stations at 0.7 of the radius help the curve between edge
            // and crown.
            for (float e : {-r + 0.004f, r - 0.004f, -r * 0.7f, r * 0.7f}) {
                const float at = car.wheels[w].z + e;
                if (at > from + 0.01f && at < to - 0.01f)
                    z.push_back(at);
            }
        }
        // Panel gaps are a dark station between two light ones close by.
        for (const std::vector<float>* lines : {&kit.sideLines, &kit.topLines}) {
            for (float line : *lines) {
                for (float e : {-0.012f, 0.0f, 0.012f}) {
                    // A gap station is left out when it comes within 5 mm of the stretch's ends,
                    // where the bumper seam already is.
                    if (line + e > from + 0.005f && line + e < to - 0.005f)
                        z.push_back(line + e);
                }
            }
        }
        if (roundFront) {
            for (int i = 1; i <= 4; ++i)
                z.push_back(kit.front + kit.noseLength * std::sin(static_cast<float>(i) / 4 * Pi / 2));
        }
        std::sort(z.begin(), z.end());
        // Comes after sorting, since unique compares neighbours. Stations closer than 6 mm merge
        // into the lower one, which avoids slivers with unsteady normals.
        z.erase(std::unique(z.begin(), z.end(), [](float a, float b) { return std::abs(a - b) < 0.006f; }),
                z.end());
        return z;
    }

    // One stretch of the lofted shell: paint and glass parts, both sides, closed at the ends.
    MeshData Shell(float from, float to, bool roundRear, bool roundFront, bool capRear, bool capFront) const {
        MeshData mesh;
        // One section is cut per station. Because they have the same number of rows, equal rows of
        // neighbouring stations can be joined without searching.
        const std::vector<float> zs = Stations(from, to, roundRear, roundFront);
        std::vector<std::vector<Vec2>> rings;
        for (float z : zs)
            rings.push_back(Section(kit, car, z));
        struct Band {
            int first, last, group;
            bool plan;
            Color color;
        };
        const Color white{1, 1, 1, 1};
        // Neighbouring bands share their border row but store it twice, so colour and decal
        // picture can change sharply there. Bands with the same group number belong to one smooth
        // surface; a crease moves everything above row 10 to another group, which leaves an edge
        // along the flank.
        const Band bands[6] = {{0, kBottomEnd, 1, false, kit.trim},
                               {kBottomEnd, kLowEnd, 2, false, kit.trim},
                               {kLowEnd, kCrease, 2, false, white},
                               {kCrease, kSideEnd, kit.crease ? 3 : 2, false, white},
                               {kSideEnd, kWindowEnd, kit.crease ? 3 : 2, true, kit.trim},
                               {kWindowEnd, kRows - 1, kit.crease ? 3 : 2, true, white}};
        // A light paint, whose components add up to more than 1.5, gets a softer grey for its
        // panel gaps than a dark one.
        const Color gap = kit.paint.r + kit.paint.g + kit.paint.b > 1.5f ? Color{0.35f, 0.35f, 0.36f, 1}
                                                                         : Color{0.2f, 0.2f, 0.2f, 1};
        // The tolerance of 2 mm is far below the 12 mm to the stations beside a gap, so those two
        // stay light and the dark line stays narrow.
        auto onLine = [](const std::vector<float>& lines, float z) {
            return std::any_of(lines.begin(), lines.end(), [z](float l) { return std::abs(l - z) < 0.002f; });
        };
        for (const Band& band : bands) {
            for (int side = 0; side < 2; ++side) {
                const float sx = side == 0 ? 1.0f : -1.0f;
                const int cols = band.last - band.first + 1;
                const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
                for (size_t k = 0; k < zs.size(); ++k) {
                    for (int j = band.first; j <= band.last; ++j) {
                        const Vec2 p = rings[k][static_cast<size_t>(j)];
                        Vertex v;
                        v.position = {p.x * sx, p.y, zs[k]};
                        v.color = band.color;
                        // The band's border rows are left out, so a side gap ends short of the
                        // sill and the shoulder. The top gaps below likewise begin above row 23.
                        if (band.first >= kLowEnd && band.last <= kSideEnd && j > kLowEnd && j < kSideEnd &&
                            onLine(kit.sideLines, zs[k]))
                            v.color = gap;
                        if (band.first == kWindowEnd && j > kWindowEnd && onLine(kit.topLines, zs[k]))
                            v.color = gap;
                        v.smoothGroup = band.group;
                        v.uv2 = band.plan ? PlanUV(v.position.x, zs[k]) : SideUV(v.position.x, p.y, zs[k]);
                        mesh.Add(v);
                    }
                }
                for (size_t k = 0; k + 1 < zs.size(); ++k) {
                    const float zm = (zs[k] + zs[k + 1]) * 0.5f;
                    for (int j = band.first; j < band.last; ++j) {
                        // Vertices lie station by station, cols to a station, so a + 1 is the next
                        // row up and a + cols the same row one station ahead.
                        const auto a =
                            first + static_cast<std::uint32_t>(k * static_cast<size_t>(cols) +
                                                               static_cast<size_t>(j - band.first));
                        const std::uint32_t b = a + 1, d = a + static_cast<std::uint32_t>(cols), e = d + 1;
                        // Chosen per face at the middle between two stations, so the edges of the
                        // windows fall on stations and become finer with their number.
                        const int material = IsGlass(j, zm) ? kGlass : kPaint;
                        // The left half is the right one with x negated, which reverses the
                        // winding; exchanging two corners makes its faces look outwards again.
                        if (side == 0) {
                            mesh.Triangle(material, a, b, d);
                            mesh.Triangle(material, b, e, d);
                        } else {
                            mesh.Triangle(material, a, d, b);
                            mesh.Triangle(material, b, d, e);
                        }
                    }
                }
            }
        }
        // Closes an end with a fan about the mean of the outline. The right half runs up through
        // 33 rows and the left half comes down through 31, leaving out both points on the centre
        // line, so the ring has 64 corners and the fan 64 triangles.
        auto cap = [&](size_t k, bool facingFront, Color color) {
            std::vector<Vec3> ring;
            for (int j = 0; j < kRows; ++j)
                ring.push_back(
                    {rings[k][static_cast<size_t>(j)].x, rings[k][static_cast<size_t>(j)].y, zs[k]});
            for (int j = kRows - 2; j > 0; --j)
                ring.push_back(
                    {-rings[k][static_cast<size_t>(j)].x, rings[k][static_cast<size_t>(j)].y, zs[k]});
            Vec3 centre;
            for (const Vec3& p : ring)
                centre += p;
            centre = centre * (1.0f / static_cast<float>(ring.size()));
            // A point 1 m behind the cap, handed to Tri to tell which way the faces should look.
            const Vec3 inside = centre + Vec3{0, 0, facingFront ? -1.0f : 1.0f};
            for (size_t i = 0; i < ring.size(); ++i) {
                Tri(mesh, kPaint, centre, ring[i], ring[(i + 1) % ring.size()], inside, color, 7);
            }
            // Each fan triangle takes the flank its middle lies on: the centre corner is on the centre line.
            for (size_t i = mesh.vertices.size() - ring.size() * 3; i + 2 < mesh.vertices.size(); i += 3) {
                // A sum and not a mean, since just its sign is used to choose the flank. Tri adds
                // three corners per triangle, so the fan is found at the end of the vertex list.
                const float mid = mesh.vertices[i].position.x + mesh.vertices[i + 1].position.x +
                                  mesh.vertices[i + 2].position.x;
                for (size_t c = i; c < i + 3; ++c)
                    mesh.vertices[c].uv2 = SideUV(mid, mesh.vertices[c].position.y, zs[k]);
            }
        };
        // A cap on a rounded end belongs to the painted skin. One at a bumper seam takes the trim
        // colour, as it shows when the bumper is apart from the body.
        if (capRear)
            cap(0, false, roundRear ? white : kit.trim);
        if (capFront)
            cap(zs.size() - 1, true, roundFront ? white : kit.trim);
        return mesh;
    }

    // A patch (lamp, grille, plate) laid on the nose or the tail, lifted off the surface by `lift`.
    MeshData Patch(const Bake::Patch& p, bool front, float lift, float grow, Color color,
                   int rows = 6) const {
        MeshData mesh;
        // Ten columns are relied on elsewhere: BakeKit tells the grille's stripes and the number
        // plate's picture coordinates from a vertex's place in rows of ten.
        const int cols = 10;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int r = 0; r < rows; ++r) {
            const float v = Lerp(-1, 1, static_cast<float>(r) / static_cast<float>(rows - 1));
            const float extent =
                std::pow(std::max(0.0f, 1 - std::pow(std::abs(v), p.roundness)), 1 / p.roundness);
            for (int c = 0; c < cols; ++c) {
                const float u = Lerp(-1, 1, static_cast<float>(c) / static_cast<float>(cols - 1)) * extent;
                // The slant shears the patch, shifting rows sideways in proportion to their
                // height. At height 0.1 and slant 0.5 the top row moves 0.025 m towards +x and the
                // bottom row as far back. Grow widens the patch evenly, as surrounds need, without
                // changing the shear.
                const float x = p.x + u * (p.width * 0.5f + grow) + v * p.slant * p.height * 0.5f;
                const float y = p.y + v * (p.height * 0.5f + grow);
                Vertex vertex;
                // Each corner is projected on the body by a search of its own, so the patch
                // follows the curve of the nose or tail. This is the costly part of the function.
                vertex.position = {x, y, SurfaceZ(x, y, front)};
                vertex.color = color;
                vertex.smoothGroup = 1;
                vertex.uv2 = {kNoDecalUV, kNoDecalUV};  // lamps, grilles and plates stay unpainted
                mesh.Add(vertex);
            }
        }
        // The tail looks the other way along z, so its grid is wound in reverse.
        mesh.Grid(0, first, rows, cols, !front);
        mesh.ComputeNormals();
        // Raises the patch off the skin so that the two do not flicker through each other. Patches
        // laid on top of one another need different lifts.
        for (Vertex& v : mesh.vertices)
            v.position += v.normal * lift;
        return mesh;
    }
};

// Takes its mesh by value and returns the mirror image. Position, normal, decal coordinates and
// winding have to change together. A flank point at v = 0.625 moves to 0.875, and a plan point at
// u = 0.3 to 0.7.
MeshData MirroredX(MeshData m) {
    for (Vertex& v : m.vertices) {
        v.position.x = -v.position.x;
        v.normal.x = -v.normal.x;
        // From above the picture mirrors across; a flank moves to the other flank's picture.
        v.uv2 = v.uv2.y > 0.5f ? Vec2{v.uv2.x, 1.5f - v.uv2.y} : Vec2{1 - v.uv2.x, v.uv2.y};
    }
    // Mirroring turns faces inside out, and reversing the winding undoes that.
    for (auto& part : m.parts) {
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3)
            std::swap(part.indices[i + 1], part.indices[i + 2]);
    }
    return m;
}

// Only the triangles of one material, their corners renumbered.
MeshData OnlyMaterial(const MeshData& m, int material, int newMaterial) {
    // Normals and colours are copied as they are, so both halves of a split mesh keep the shading
    // worked out across the cut.
    MeshData out;
    // Old vertex number to new, with -1 for not yet copied. Vertices shared by several triangles
    // stay shared, and unused ones are dropped.
    std::vector<std::int64_t> remap(m.vertices.size(), -1);
    for (const auto& part : m.parts) {
        if (part.material != material)
            continue;
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            std::uint32_t t[3];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = part.indices[i + static_cast<size_t>(c)];
                if (remap[v] < 0)
                    remap[v] = out.Add(m.vertices[v]);
                t[c] = static_cast<std::uint32_t>(remap[v]);
            }
            out.Triangle(newMaterial, t[0], t[1], t[2]);
        }
    }
    return out;
}

// Moves a mesh so that the middle of its bounds is the origin and hands back where that middle
// was. The caller places the node there, so the piece stays put but turns about its own centre.
// Code that needs car coordinates must run before this.
void Recentre(MeshData& m, Vec3& centre) {
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    centre = (lo + hi) * 0.5f;
    for (Vertex& v : m.vertices)
        v.position = v.position - centre;
}

// A number plate: dark characters on a pale ground inside a thin dark border, the car's first two letters
// and three digits of its own, in blocky letters of 3 x 5 cells.
Image PlatePicture(const std::string& carName) {
    // Has the digits, the dash and a few letters; a character without an entry leaves an empty
    // space of the same width.
    static const std::map<char, std::array<const char*, 5>> glyphs = {
        {'0', {"111", "101", "101", "101", "111"}}, {'1', {"010", "110", "010", "010", "111"}},
        {'2', {"111", "001", "111", "100", "111"}}, {'3', {"111", "001", "111", "001", "111"}},
        {'4', {"101", "101", "111", "001", "001"}}, {'5', {"111", "100", "111", "001", "111"}},
        {'6', {"111", "100", "111", "101", "111"}}, {'7', {"111", "001", "010", "010", "010"}},
        {'8', {"111", "101", "111", "101", "111"}}, {'9', {"111", "101", "111", "001", "111"}},
        {'A', {"010", "101", "111", "101", "101"}}, {'I', {"111", "010", "010", "010", "111"}},
        {'K', {"101", "110", "100", "110", "101"}}, {'O', {"010", "101", "101", "101", "010"}},
        {'P', {"110", "101", "110", "100", "100"}}, {'S', {"011", "100", "010", "001", "110"}},
        {'T', {"111", "010", "010", "010", "010"}}, {'X', {"101", "101", "010", "101", "101"}},
        {'-', {"000", "000", "111", "000", "000"}}};
    // Derived from the name, so a car keeps its number from bake to bake. Unsigned arithmetic
    // wraps for long names. For "ap": 7 * 31 + 97 = 314, then 314 * 31 + 112 = 9846; the rest by
    // 900 is 846, and the plate reads AP-946. The range is 100 to 999, so there are three digits.
    unsigned hash = 7;
    for (const char c : carName)
        hash = hash * 31 + static_cast<unsigned char>(c);
    std::string text;
    for (size_t i = 0; i < 2 && i < carName.size(); ++i)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(carName[i])));
    text += '-' + std::to_string(100 + hash % 900);
    const Color ground{0.9f, 0.9f, 0.84f, 1}, ink{0.07f, 0.07f, 0.09f, 1};
    Image image(192, 48, ground);
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if (x < 3 || y < 3 || x >= image.width - 3 || y >= image.height - 3)
                image.Set(x, y, ink);
        }
    }
    const int cell = 6;
    // Letters are three cells wide with one between them, and the last gap is taken off. Six
    // characters give 6 * 4 * 6 - 6 = 138 pixels, leaving 27 on either side of the 192.
    const int width = static_cast<int>(text.size()) * 4 * cell - cell;
    const int x0 = (image.width - width) / 2, y0 = (image.height - 5 * cell) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto glyph = glyphs.find(text[i]);
        if (glyph == glyphs.end())
            continue;
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (glyph->second[static_cast<size_t>(row)][col] != '1')
                    continue;
                for (int dy = 0; dy < cell; ++dy)
                    for (int dx = 0; dx < cell; ++dx)
                        image.Set(x0 + static_cast<int>(i) * 4 * cell + col * cell + dx, y0 + row * cell + dy,
                                  ink);
            }
        }
    }
    return image;
}

// The brake lamps' picture for the body's first texture coordinates, which look at the tail from behind:
// u across (0.5 + x / 2.4), v down (1 - y / 1.6).
Image BrakeMask(const CarKit& k) {
    Image image(128, 128, {0, 0, 0, 1});
    // Fills a patch's rectangle in red; slant and roundness are not followed. The middle of each
    // pixel is turned into metres with the inverse of the formula in RearUV, and the two must be
    // changed together.
    auto mark = [&](const Bake::Patch& p, float x) {
        for (int py = 0; py < image.height; ++py) {
            for (int px = 0; px < image.width; ++px) {
                const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(image.width);
                const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(image.height);
                const float wx = (u - 0.5f) * 2.4f, wy = (1 - v) * 1.6f;
                if (std::abs(wx - x) < p.width * 0.5f && std::abs(wy - p.y) < p.height * 0.5f)
                    image.Set(px, py, {1, 0, 0, 1});
            }
        }
    };
    // The bar is drawn once at its own x, the tail lamp twice, as the kit stores just the right
    // one.
    if (k.brakeBar)
        mark(*k.brakeBar, k.brakeBar->x);
    mark(k.taillamp, k.taillamp.x);
    mark(k.taillamp, -k.taillamp.x);
    return image;
}

// Needs finished normals and car coordinates. Faces looking backwards by more than 0.4 get their
// place in the brake mask, and the rest go to its top corner at x = -1.2 m, y = 1.6 m, away from
// lamps of ordinary height.
void RearUV(MeshData& m) {
    for (Vertex& v : m.vertices) {
        v.uv = v.normal.z < -0.4f
                   ? Vec2{Clamp01(0.5f + v.position.x / 2.4f), Clamp01(1 - v.position.y / 1.6f)}
                   : Vec2{0, 0};
    }
}

// A flat rectangular section swept along a path in the (z, y) plane at x: `across` half wide in x, `depth`
// half deep across the path.
void Sweep(MeshData& mesh, const std::vector<Vec2>& path, float x, float across,
           const std::vector<float>& depth, Color color, int& group) {
    std::vector<std::vector<Vec3>> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 p = path[i];
        // The direction at a point comes from its two neighbours, so the section is mitred at
        // bends. At either end the point stands in for the missing neighbour.
        const Vec2 q = path[std::min(i + 1, path.size() - 1)], o = path[i > 0 ? i - 1 : 0];
        float tz = q.x - o.x, ty = q.y - o.y;
        // The lower limit avoids dividing by zero when neighbouring path points coincide.
        const float l = std::max(1e-6f, std::sqrt(tz * tz + ty * ty));
        tz /= l;
        ty /= l;
        // A depth list shorter than the path repeats its last value, so a single number gives an
        // even thickness, as for the roof rails.
        const float d = depth[std::min(i, depth.size() - 1)];
        const Vec2 n{-ty * d, tz * d};  // across the path, in (z, y)
        rings.push_back({{x - across, p.y + n.y, p.x + n.x},
                         {x + across, p.y + n.y, p.x + n.x},
                         {x + across, p.y - n.y, p.x - n.x},
                         {x - across, p.y - n.y, p.x - n.x}});
    }
    Tube(mesh, kPaint, rings, color, group, true);
}

// Builds the blade, endplates and uprights in car coordinates, ready to be appended to the body.
// The outline is worked out first, because the plates and necks take their heights from it.
MeshData WingMesh(const Loft& loft, const Wing& w, Color trim) {
    MeshData mesh;
    int group = 10;
    const float c = w.chord;
    // The blade's height is counted from the body's surface on the centre line at the wing, not
    // from the ground.
    const float bladeY = loft.SurfaceY(w.z, 0) + w.height;
    const float tilt = w.angle * Pi / 180;
    // The blade's section: a cambered profile turned upside down, its flat side up, so that it presses the
    // car down; leading edge forward. (u along the chord from the leading edge, 0..1.)
    auto foil = [&](float u, float side) {
        // Half the thickness at u. The factors add up to 0 at u = 1, so both surfaces meet in a
        // closed trailing edge, and the root makes the leading edge round.
        const float t = 5 * w.thickness *
                        (0.2969f * std::sqrt(u) - 0.126f * u - 0.3516f * u * u + 0.2843f * u * u * u -
                         0.1036f * u * u * u * u);
        // The middle line sags by 6% of the chord at u = 0.4 and returns to 0 at both ends. The
        // two formulas meet there: 0.16 / 0.16 and 0.36 / 0.36 are both 1. The minus sign is what
        // turns the profile over.
        const float camber = -0.06f * (u < 0.4f ? (2 * 0.4f * u - u * u) / 0.16f
                                                : ((1 - 2 * 0.4f) + 2 * 0.4f * u - u * u) / 0.36f);
        const float along = (0.5f - u) * c, up = (camber + side * t) * c;
        // Turned about the middle of the chord: the trailing edge rises.
        return Vec2{w.z + along * std::cos(tilt) - up * std::sin(tilt),
                    bladeY + up * std::cos(tilt) - along * std::sin(tilt)};
    };
    std::vector<Vec2> section;
    const int n = 9;
    for (int i = n; i >= 0; --i) {  // upper surface, trailing edge to leading edge
        // Cosine spacing crowds the points at both edges, where the outline bends or closes.
        const float u = 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / n);
        section.push_back(foil(u, 1));
    }
    // Runs from 1 to n - 1, as both edges are already there from the upper surface. The closed
    // outline has 10 + 8 = 18 points.
    for (int i = 1; i < n; ++i) {  // lower surface back again
        const float u = 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / n);
        section.push_back(foil(u, -1));
    }
    const Color blade = w.paintedBlade ? Color{1, 1, 1, 1} : trim * 1.8f;
    const Color plates = w.paintedPlates ? Color{1, 1, 1, 1} : trim * 1.8f;
    {
        std::vector<std::vector<Vec3>> rings;
        for (float x : {-w.span * 0.5f, w.span * 0.5f}) {
            std::vector<Vec3> ring;
            for (const Vec2& p : section)
                ring.push_back({x, p.y, p.x});
            rings.push_back(ring);
        }
        Tube(mesh, kPaint, rings, blade, group, false);
        // A gurney strip along the trailing edge.
        const Vec2 te = foil(1, 0);
        Box(mesh, kPaint, {0, te.y + 0.012f, te.x + 0.004f}, {w.span, 0.024f, 0.008f}, Rotation{}, trim,
            group);
    }
    // Endplates meet the blade's tips: outlines in (z, y) made into flat plates.
    float top = -1e9f, low = 1e9f;
    // The highest and lowest points of the turned blade, so the plates cover it and the swan necks
    // clear it at any angle.
    for (const Vec2& p : section) {
        top = std::max(top, p.y);
        low = std::min(low, p.y);
    }
    for (float sx : {-1.0f, 1.0f}) {
        const float z0 = w.z - c * 0.62f, z1 = w.z + c * 0.58f;
        const float y0 = low - w.plate, y1 = top + 0.045f;
        const Vec2 outline[6] = {{z0, y0 + 0.05f}, {z0 + 0.03f, y1}, {z1 - 0.05f, y1},
                                 {z1, y1 - 0.05f}, {z1, y0 + 0.03f}, {z1 - 0.12f, y0}};
        std::vector<std::vector<Vec3>> rings(2);
        for (int side = 0; side < 2; ++side) {
            // The plate starts 2 mm inside the blade's tip and ends 12 mm beyond it, which leaves
            // no gap between them.
            const float x = sx * (w.span * 0.5f + (side == 0 ? -0.002f : 0.012f));
            for (const Vec2& p : outline)
                rings[static_cast<size_t>(side)].push_back({x, p.y, p.x});
        }
        // On the left, outwards means a smaller x. Exchanging the rings keeps them in rising x on
        // both sides, and with that the same winding.
        if (sx < 0)
            std::swap(rings[0], rings[1]);
        Tube(mesh, kPaint, rings, plates, group, true);
    }
    // The uprights: swan necks reach over the blade and hold it from above; pillars stand under it.
    for (float sx : {-1.0f, 1.0f}) {
        const float x = sx * w.span * 0.27f;
        // The foot is sunk 2 cm into the body, so that no gap shows where the surface curves away
        // under it.
        const float foot = loft.SurfaceY(w.z + c * 0.3f, x) - 0.02f;
        if (w.swanNeck) {
            const Vec2 grip = foil(0.55f, 1);
            // The neck passes 8 cm above the highest point of the blade before it comes down to
            // its grip at 55% of the chord.
            const float rise = top + 0.08f;
            const std::vector<Vec2> path = {
                {w.z + c * 0.75f, foot},           {w.z + c * 0.7f, Lerp(foot, rise, 0.45f)},
                {w.z + c * 0.45f, rise},           {w.z + c * 0.1f, rise + 0.01f},
                {grip.x + 0.03f, grip.y + 0.045f}, {grip.x, grip.y - 0.01f}};
            Sweep(mesh, path, x, 0.009f, {0.07f, 0.05f, 0.035f, 0.03f, 0.03f, 0.03f}, trim * 1.5f, group);
        } else {
            const Vec2 under = foil(0.45f, -1);
            Sweep(mesh, {{under.x, foot}, {under.x, under.y + 0.01f}}, x, 0.012f, {c * 0.32f, c * 0.22f},
                  trim * 1.5f, group);
        }
    }
    mesh.ComputeNormals();
    // Decals reach the wing from above, so its parts take what the plan picture shows at their x
    // and z.
    for (Vertex& v : mesh.vertices)
        v.uv2 = Loft::PlanUV(v.position.x, v.position.z);
    return mesh;
}

// Built about its base so that the node can be placed on the flank; BakeKit mirrors it for the
// left side.
MeshData MirrorMesh(Color trim) {
    // The right mirror, its base at the origin, reaching out along +x.
    MeshData mesh;
    int group = 20;
    Box(mesh, kPaint, {0.035f, 0.02f, 0.0f}, {0.07f, 0.03f, 0.07f}, Rotation{}, {1, 1, 1, 1}, group);
    std::vector<std::vector<Vec3>> rings;
    const float xs[4] = {0.05f, 0.075f, 0.19f, 0.215f};
    const float sc[4] = {0.55f, 1.0f, 1.0f, 0.7f};
    for (int i = 0; i < 4; ++i) {
        std::vector<Vec3> ring;
        for (int s = 0; s < 10; ++s) {
            const float a = 2 * Pi * static_cast<float>(s) / 10;
            const float cy = std::cos(a), cz = std::sin(a);
            // A rounded box in (y, z): flat back for the glass, rounded front.
            const float zz = cz > 0 ? cz * 0.05f : std::max(cz * 0.05f, -0.025f);
            ring.push_back({xs[i], 0.07f + cy * 0.055f * sc[i], zz * sc[i] - 0.03f});
        }
        rings.push_back(ring);
    }
    Tube(mesh, kPaint, rings, {1, 1, 1, 1}, group, false);
    mesh.ComputeNormals();
    // The glass, facing back.
    MeshData glass;
    Quad(glass, kPaint, {0.085f, 0.03f, -0.057f}, {0.2f, 0.03f, -0.057f}, {0.2f, 0.11f, -0.057f},
         {0.085f, 0.11f, -0.057f}, {0.14f, 0.07f, 0.0f}, trim * 2.5f, 30);
    // The glass gets its normals before it is joined on, so the housing's shading is not touched.
    glass.ComputeNormals();
    mesh.Append(glass);
    return mesh;
}

MeshData SteeringWheelMesh(Color color) {
    // Round the local z axis, facing the driver along -z.
    MeshData mesh;
    std::vector<Vec2> tube;
    // Nine points for eight sides: the last repeats the first and closes the tube. The circle of 2
    // cm about a radius of 0.17 gives an outer radius of 0.19, which kWheelReach has to match.
    for (int i = 0; i <= 8; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / 8;
        tube.push_back({0.02f * std::cos(a), 0.17f + 0.02f * std::sin(a)});
    }
    Revolve(mesh, 0, tube, 28, color, 1);
    int group = 3;
    // Spokes at three, six and nine o'clock: the gauges show through the top half.
    for (float a : {0.0f, 90.0f, 180.0f}) {
        // The spokes are turned about the x axis, round which the wheel is first built. They reach
        // from the hub's middle to 0.16, just into the rim, whose inner edge is at 0.15.
        const Rotation r = Rotation::About({1, 0, 0}, a + 90);
        Box(mesh, 0, r.Apply({0, 0.08f, 0}), {0.02f, 0.16f, 0.04f}, r, color, group);
    }
    std::vector<std::vector<Vec3>> hub(2);
    for (int s = 0; s < 10; ++s) {
        const float a = 2 * Pi * static_cast<float>(s) / 10;
        hub[0].push_back({0.0f, 0.05f * std::cos(a), 0.05f * std::sin(a)});
        hub[1].push_back({-0.05f, 0.05f * std::cos(a), 0.05f * std::sin(a)});
    }
    Tube(mesh, 0, hub, color * 0.7f, group, false);
    mesh.ComputeNormals();
    // Turns the finished wheel from the x axis to the z axis, after the normals have been worked
    // out.
    mesh.Transform(Rotation::About({0, 1, 0}, 90), {});
    return mesh;
}

// Decal coordinates of the flanks for small added pieces, so that a decal reads the same way on them. A
// triangle across the centre line would stretch over both flank pictures: it gets corners of its own, all
// on the flank its middle lies on.
void SideUVs(MeshData& m) {
    for (Vertex& v : m.vertices)
        v.uv2 = Loft::SideUV(v.position.x, v.position.y, v.position.z);
    for (auto& part : m.parts) {
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const Vertex* c[3] = {&m.vertices[part.indices[i]], &m.vertices[part.indices[i + 1]],
                                  &m.vertices[part.indices[i + 2]]};
            // The sign bit also tells -0 from +0, so a corner exactly on the centre line keeps the
            // side it was built for.
            const bool left = std::signbit(c[0]->position.x);
            if (std::signbit(c[1]->position.x) == left && std::signbit(c[2]->position.x) == left)
                continue;
            const float mid = c[0]->position.x + c[1]->position.x + c[2]->position.x;
            // Copies are taken before anything is added, because Add may move the vertex storage
            // and leave the pointers dangling. They carry their normals along, so callers work
            // those out first.
            Vertex copies[3] = {*c[0], *c[1], *c[2]};
            for (int k = 0; k < 3; ++k) {
                copies[k].uv2 = Loft::SideUV(mid, copies[k].position.y, copies[k].position.z);
                part.indices[i + static_cast<size_t>(k)] = m.Add(copies[k]);
            }
        }
    }
}

// A lamp's lens: a dim glass over the housing with brighter shapes inside it, so that the lit lamp shows
// its projectors, bars or rings.
MeshData LampLens(const Loft& loft, const Bake::Patch& p, bool front, const std::string& inner) {
    const Color dim{0.42f, 0.42f, 0.42f, 1}, bright{1, 1, 1, 1};
    // The lens lies 8 mm off the body, above its surround at 3 mm. With no inner shape the whole
    // lens is bright.
    MeshData lens = loft.Patch(p, front, 0.008f, 0, inner == "none" ? bright : dim);
    auto add = [&](float dx, float dy, float w, float h, float roundness, Color c, float lift) {
        Bake::Patch q = p;
        // Follows the shear of Loft::Patch, so an inner shape stays in place in a slanted lamp: 3
        // cm up at slant 0.5 moves it 1.5 cm sideways. The inner patch keeps the lamp's slant.
        q.x = p.x + dx + dy / std::max(p.height, 1e-3f) * p.slant * p.height;
        q.y = p.y + dy;
        q.width = w;
        q.height = h;
        q.roundness = roundness;
        lens.Append(loft.Patch(q, front, lift, 0, c));
    };
    // Inner shapes stand towards the car's middle line from the outer end of the lamp.
    const float out = p.x < 0 ? -1.0f : 1.0f;
    if (inner == "twin") {
        // The smaller limit wins, so the projectors fit both ways: a lamp of 0.3 by 0.1 gives
        // min(0.085, 0.09) = 0.085. The inner one is a little smaller than the outer.
        const float d = std::min(p.height * 0.85f, p.width * 0.3f);
        add(out * p.width * 0.22f, p.height * 0.06f, d, d * 0.9f, 2, bright, 0.011f);
        add(-out * p.width * 0.1f, p.height * 0.06f, d * 0.8f, d * 0.75f, 2, bright, 0.011f);
        add(0, -p.height * 0.36f, p.width * 0.85f, p.height * 0.13f, 6, bright, 0.012f);
    } else if (inner == "bar") {
        add(0, 0, p.width * 0.86f, p.height * 0.32f, 8, bright, 0.011f);
        add(0, p.height * 0.3f, p.width * 0.6f, p.height * 0.1f, 8, {0.75f, 0.75f, 0.75f, 1}, 0.011f);
    } else if (inner == "ring") {
        // A dim disc of 55% laid 3 mm above a bright one leaves the ring. Its larger lift is what
        // keeps it in front.
        const float d = std::min(p.height * 0.9f, p.width * 0.45f);
        add(out * p.width * 0.18f, 0, d, d, 2, bright, 0.011f);
        add(out * p.width * 0.18f, 0, d * 0.55f, d * 0.55f, 2, dim, 0.014f);
        add(-out * p.width * 0.22f, 0, d * 0.6f, d * 0.6f, 2, bright, 0.011f);
    }
    return lens;
}

// The height of the headlining at z: a little below the middle of the roof.
float LiningY(const CarKit& kit, const CarSource& car, float z) {
    // The last row is the middle of the roof. Passing false leaves out the wheel openings.
    return Section(kit, car, z, false)[kRows - 1].y - 0.04f;
}

constexpr float kWheelTilt = 22;       // degrees the steering wheel's top leans towards the windscreen
constexpr float kWheelReach = 0.19f;   // the rim's outer radius
constexpr float kHeadroom = 0.13f;     // from the eye up to the lining at the windscreen's top edge
constexpr float kBehindHeader = 0.5f;  // from the windscreen's top edge back to the eye

// The driver's seat as the cockpit view sees it. The eye sits a hand's breadth under the lining, half a
// metre behind the windscreen's top edge, so that the lining's edge, the road through the windscreen and
// the dashboard all show; the steering wheel's rim stays below the line from the eye over the windscreen's
// foot, and the gauges lie where the eye looks through the top of the wheel.
Cockpit CockpitAbout(const CarKit& kit, const CarSource& car) {
    // Worked from the roof to the eye, from there to the dashboard and wheel, and last to the
    // gauges. Each step uses the one before, so the order cannot be changed.
    Cockpit c;
    const float mid = (kit.cabinFront + kit.cabinRear) * 0.5f;
    c.header = kit.cabinFront;
    // Looks forward from the middle of the cabin, in steps of 1 cm, for the first place where the
    // roof line falls as steeply as glass. Without one the cabin's front serves as the edge.
    for (float z = mid; z < kit.cabinFront; z += 0.01f) {
        if (std::abs(kit.top.Slope(z)) > kit.glassSlope) {
            c.header = z;
            break;
        }
    }
    // At least half a metre ahead of the cabin's rear, for short roofs.
    const float eyeZ = std::max(c.header - kBehindHeader, kit.cabinRear + 0.5f);
    // At least 22 cm above the belt line, so that a low roof does not put the eye behind the door.
    const float eyeY = std::max(LiningY(kit, car, c.header) - kHeadroom, kit.belt.At(eyeZ) + 0.22f);
    c.eye = {-0.36f, eyeY, eyeZ};
    // The windscreen's foot, and the dashboard just below it.
    const float footZ = kit.cabinFront, footY = kit.top.At(kit.cabinFront);
    c.dashTop = std::min(kit.belt.At(kit.cabinFront - 0.15f) + 0.02f, footY - 0.015f);
    // At most 78 cm ahead of the eye, but at least 30 cm behind the windscreen's foot. With the
    // eye at z = 0.2 and the foot at 1.2 the second limit holds and gives 0.9.
    c.dashFace = std::min(c.eye.z + 0.78f, kit.cabinFront - 0.3f);
    // The rim's top (leaning forward with the wheel) a little under the sight line over the foot.
    const float tilt = kWheelTilt * Pi / 180;
    const float wheelZ = c.dashFace - 0.2f;
    const float rimTopZ = wheelZ + kWheelReach * std::sin(tilt);
    // The height of the straight line from eye to foot at the rim's top. In that cabin, with the
    // eye at 1.1 and the foot at 0.9, the wheel stands at z = 0.7 and its rim top at 0.771. The
    // line is 0.986 high there, so the wheel's centre comes to 0.986 - 0.02 - 0.176 = 0.79.
    const float sight = c.eye.y + (footY - c.eye.y) * (rimTopZ - c.eye.z) / (footZ - c.eye.z);
    c.wheel = {c.eye.x, sight - 0.02f - kWheelReach * std::cos(tilt), wheelZ};
    // The gauges: on the dashboard's face, on the line from the eye through the wheel's upper opening.
    const float openingY = c.wheel.y + 0.105f * std::cos(tilt), openingZ = wheelZ + 0.105f * std::sin(tilt);
    // Carries the line from the eye through the opening on to the dashboard's face: through 0.887
    // at z = 0.739 it reaches 0.82 at z = 0.9.
    c.gaugeY = c.eye.y + (openingY - c.eye.y) * (c.dashFace - c.eye.z) / (openingZ - c.eye.z);
    return c;
}

// Builds one kit and writes its two files. The order counts: pieces are joined while in car
// coordinates, tail coordinates follow, then the coarser bodies, and the bumpers are centred last.
// Meshes appended to the body bring their own normals, which are not worked out again.
void BakeKit(const CarSource& car, const CarKit& kit, const std::string& output) {
    const Loft loft{kit, car};
    GlbDocument doc;
    // Must be the first material, because body meshes carry kPaint, which is 0, straight into the
    // file.
    const int paint = doc.AddMaterial({"Paint", "CarPaint", kit.paint, 0.3f, 0.22f});
    const int glass = doc.AddMaterial(
        {"Glass", "Glass", {0.07f, 0.09f, 0.11f, 0.6f}, 0.0f, 0.05f, {0, 0, 0, 1}, -1, false, true});
    const int head =
        doc.AddMaterial({"Headlamp", "Lamp", kit.headlamp.color, 0.2f, 0.1f, {0.25f, 0.25f, 0.22f, 1}});
    const int tail =
        doc.AddMaterial({"Taillamp", "Lamp", kit.taillamp.color, 0.2f, 0.15f, {0.12f, 0.0f, 0.0f, 1}});
    const int reverse =
        doc.AddMaterial({"Reverselamp", "Lamp", kit.reverseLamp.color, 0.2f, 0.1f, {0.08f, 0.08f, 0.08f, 1}});
    const int interior =
        doc.AddMaterial({"Interior", "Standard", {1, 1, 1, 1}, 0.0f, 0.8f, {0, 0, 0, 1}, -1, true});
    // The number plate is not paint: a picture of its own, so it keeps its colours on any body colour.
    const int plateMaterial = doc.AddMaterial({"NumberPlate",
                                               "Standard",
                                               {1, 1, 1, 1},
                                               0.0f,
                                               0.45f,
                                               {0, 0, 0, 1},
                                               doc.AddTexture("NumberPlate", PlatePicture(car.name), false)});
    const int shadowPicture = doc.AddTexture("ContactShadow", ShadowPicture(64, 0.25f), false);
    const int shadow = doc.AddMaterial(
        {"ContactShadow", "Unlit", {1, 1, 1, 1}, 0, 1, {0, 0, 0, 1}, shadowPicture, false, true});
    (void)paint;

    // Shell: the body between the bumpers, and the bumpers with the rounded ends.
    MeshData shell = loft.Shell(kit.bumperRear, kit.bumperFront, false, false, true, true);
    // The bumpers are shells of their own, closed at the seams, so they can be separate nodes.
    MeshData front = loft.Shell(kit.bumperFront, kit.front, false, true, true, true);
    MeshData rear = loft.Shell(kit.rear, kit.bumperRear, true, false, true, true);
    // Done before glass and paint are parted, so that the shading runs on across the edges of the
    // windows.
    for (MeshData* m : {&shell, &front, &rear})
        m->ComputeNormals();

    MeshData body = OnlyMaterial(shell, kPaint, kPaint);
    MeshData glassMesh = OnlyMaterial(shell, kGlass, glass);
    // The window band was coloured as trim, and the glass must not keep that tint.
    glassMesh.Paint({1, 1, 1, 1});
    // Arch walls inside the wheel openings, so that the far side does not show through.
    for (size_t w : {size_t(0), size_t(1), size_t(2), size_t(3)}) {
        const Vec3 c = car.wheels[w];
        // Sixteen upright strips per wheel, at archWall from the centre line, reaching from the
        // sill to the same curve that cuts the opening.
        const float r = car.wheelRadius + kit.archGap;
        const float sx = c.x < 0 ? -1.0f : 1.0f;
        const float x = sx * kit.archWall;
        const int steps = 16;
        for (int i = 0; i < steps; ++i) {
            const float z0 = c.z - r + 2 * r * static_cast<float>(i) / steps;
            const float z1 = c.z - r + 2 * r * static_cast<float>(i + 1) / steps;
            // At the two ends of the opening the height is read 4 mm further in, as ArchTop finds
            // no arch on its very edge. The limit under the belt line is the one used by the
            // section.
            const float t0 = std::min(ArchTop(kit, car, z0 + (i == 0 ? 0.004f : 0)), kit.belt.At(z0) - 0.05f);
            const float t1 =
                std::min(ArchTop(kit, car, z1 - (i == steps - 1 ? 0.004f : 0)), kit.belt.At(z1) - 0.05f);
            Quad(body, kPaint, {x, kit.sill.At(z0), z0}, {x, kit.sill.At(z1), z1}, {x, t1, z1}, {x, t0, z0},
                 {x - sx, 0.3f, c.z}, kit.trim, 40);
        }
    }
    if (kit.wing)
        body.Append(WingMesh(loft, *kit.wing, kit.trim));
    const float archR = car.wheelRadius + kit.archGap;
    int extraGroup = 60;
    if (kit.skirt > 0) {
        // Side skirts between the arches: a blade standing out at the bottom of the flank.
        MeshData skirts;
        // From 3 cm ahead of the rear opening to 3 cm behind the front one. The left wheels give
        // the z for both sides.
        const float z0 = car.wheels[2].z + archR + 0.03f, z1 = car.wheels[0].z - archR - 0.03f;
        for (float sx : {-1.0f, 1.0f}) {
            std::vector<std::vector<Vec3>> rings;
            const int steps = 14;
            for (int i = 0; i <= steps; ++i) {
                const float z = Lerp(z0, z1, static_cast<float>(i) / steps);
                const float y0 = kit.sill.At(z);
                const float xs = loft.SurfaceX(z, y0 + 0.09f);
                // The first and last rings stand out just 40% as far, so the blade tapers at its
                // ends.
                const float out = kit.skirt * (i == 0 || i == steps ? 0.4f : 1.0f);
                rings.push_back({{sx * (xs - 0.08f), y0 - 0.03f, z},
                                 {sx * (xs + out), y0 - 0.03f, z},
                                 {sx * (xs + out), y0 + 0.0f, z},
                                 {sx * (xs - 0.005f), y0 + 0.1f, z}});
            }
            Tube(skirts, kPaint, rings, kit.trim * 1.4f, extraGroup, true);
        }
        skirts.ComputeNormals();
        // Follows the normals, since corners split at the centre line are copied with them.
        SideUVs(skirts);
        body.Append(skirts);
    }
    {
        // A satin strip along the window line.
        MeshData strip;
        for (float sx : {-1.0f, 1.0f}) {
            const int steps = 20;
            const auto first = static_cast<std::uint32_t>(strip.vertices.size());
            for (int i = 0; i <= steps; ++i) {
                const float z = Lerp(kit.sideRear, kit.sideFront, static_cast<float>(i) / steps);
                const float yb = Section(kit, car, z)[kSideEnd].y;
                for (float dy : {-0.028f, 0.004f}) {
                    Vertex v;
                    // The upper edge stands 4 mm above the shoulder, where the body already leans
                    // in. Its x is therefore read 2 mm below the shoulder, which keeps the strip
                    // upright.
                    v.position = {sx * (loft.SurfaceX(z, yb + std::min(dy, -0.002f)) + 0.004f), yb + dy, z};
                    v.color = kit.trim * 2.0f;
                    v.smoothGroup = 3;
                    v.uv2 = Loft::SideUV(v.position.x, v.position.y, z);
                    strip.Add(v);
                }
            }
            MeshData side;
            // Each side is built as a mesh of its own, because FaceOutwards judges a part by one
            // triangle. Its indices are then moved up by the number of vertices already in the
            // strip.
            side.vertices.assign(strip.vertices.begin() + first, strip.vertices.end());
            side.Grid(kPaint, 0, steps + 1, 2);
            FaceOutwards(side, {sx, 0, 0});
            for (auto& part : side.parts) {
                for (auto& i : part.indices)
                    strip.PartOf(kPaint).indices.push_back(i + first);
            }
        }
        strip.ComputeNormals();
        body.Append(strip);
    }
    // Vents and gills: dark slats, let into whichever piece they fall on.
    for (const Vent& v : kit.vents) {
        // Four columns to a slat, two dark and two light, plus one at each end. Two slats give ten
        // columns: 0 to 2 dark, 3 and 4 light, 5 and 6 dark, 7 and 8 light, 9 dark.
        const int cols = v.slats * 4 + 2;
        const Color deep = kit.trim * 0.6f, lip = kit.trim * 3.0f;
        auto slat = [&](int c, int) {
            return (c >= 1 && c < cols - 1 && ((c - 1) / 2) % 2 == 1) ? lip : deep;
        };
        // A vent on the roof's centre line is laid once; others get a twin on the other side.
        const std::vector<float> sides =
            v.top && std::abs(v.a) < 1e-4f ? std::vector<float>{1.0f} : std::vector<float>{-1.0f, 1.0f};
        for (float sx : sides) {
            MeshData m = v.top
                             ? loft.Lay(true, 1, sx * v.a, v.b, v.length, v.height, 8, 0.004f, 5, cols, slat)
                             : loft.Lay(false, sx, v.a, v.b, v.length, v.height, 6, 0.004f, 5, cols, slat);
            const float z = v.top ? v.b : v.a;
            // The whole vent goes to the piece its middle lies on, even if it reaches over a seam.
            MeshData& piece = z > kit.bumperFront ? front : z < kit.bumperRear ? rear : body;
            piece.Append(m);
        }
    }
    if (kit.diffuser) {
        const Diffuser& d = *kit.diffuser;
        const float y = kit.sill.At(kit.rear) + d.height * 0.5f + 0.02f;
        Bake::Patch panel{0, y, d.width, d.height, 0, 10, kit.trim};
        rear.Append(loft.Patch(panel, false, 0.004f, 0, kit.trim * 0.8f));
        MeshData fins;
        for (int i = 0; i < d.fins; ++i) {
            // Spreads the fins over 85% of the width; a single fin stands in the middle, which
            // also avoids dividing by zero. Four fins on a width of 1 m stand at -0.425, -0.142,
            // 0.142 and 0.425.
            const float t = d.fins > 1 ? static_cast<float>(i) / static_cast<float>(d.fins - 1) : 0.5f;
            const float x = (t - 0.5f) * d.width * 0.85f;
            const float zs = loft.SurfaceZ(x, y, false);
            Box(fins, kPaint, {x, y - d.height * 0.1f, zs - 0.025f}, {0.014f, d.height * 0.8f, 0.09f},
                Rotation::About({1, 0, 0}, -8), kit.trim * 1.6f, extraGroup);
        }
        fins.ComputeNormals();
        rear.Append(fins);
    }
    if (kit.mudFlaps) {
        MeshData flaps;
        for (const Vec3& c : car.wheels) {
            const float z = c.z - archR - 0.06f;
            const float top = std::max(kit.sill.At(z), c.y) + 0.04f;
            // Keeps 9 cm off the ground: a hub at 0.33 with a radius of 0.33 would give 0.0825.
            const float bottom = std::max(0.09f, c.y - car.wheelRadius * 0.75f);
            Box(flaps, kPaint, {c.x, (top + bottom) * 0.5f, z}, {0.3f, top - bottom, 0.012f}, Rotation{},
                kit.trim * 1.3f, extraGroup);
        }
        flaps.ComputeNormals();
        SideUVs(flaps);
        body.Append(flaps);
    }
    if (kit.roofRails) {
        MeshData rails;
        const float z0 = kit.sideRear + 0.05f, z1 = kit.sideFront - 0.15f;
        for (float sx : {-1.0f, 1.0f}) {
            std::vector<Vec2> path;
            float x = 1e9f;
            for (int i = 0; i <= 10; ++i) {
                const float z = Lerp(z0, z1, static_cast<float>(i) / 10);
                // Row 26 is where the roof edge ends. The narrowest place along the rail sets one
                // x for its whole length, so the rail runs straight and does not overhang a roof
                // that tapers.
                x = std::min(x, Section(kit, car, z)[kWindowEnd + 3].x * 0.92f);
            }
            for (int i = 0; i <= 10; ++i) {
                const float z = Lerp(z0, z1, static_cast<float>(i) / 10);
                path.push_back({z, loft.SurfaceY(z, x) + 0.05f});
            }
            Sweep(rails, path, sx * x, 0.014f, {0.012f}, kit.trim * 2.5f, extraGroup);
            for (float z : {z0 + 0.04f, z1 - 0.04f}) {
                const float yRoof = loft.SurfaceY(z, x);
                Box(rails, kPaint, {sx * x, yRoof + 0.025f, z}, {0.03f, 0.07f, 0.06f}, Rotation{},
                    kit.trim * 1.5f, extraGroup);
            }
        }
        rails.ComputeNormals();
        SideUVs(rails);
        body.Append(rails);
    }
    if (kit.scoop) {
        // Open to the front, rising out of the roof.
        const Scoop& sc = *kit.scoop;
        MeshData scoop;
        std::vector<std::vector<Vec3>> rings;
        const float z0 = sc.z - sc.length * 0.5f, z1 = sc.z + sc.length * 0.5f;
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            const float z = Lerp(z0, z1, t);
            const float y = loft.SurfaceY(z, 0) - 0.01f;
            // The root makes the scoop rise quickly at its rear end: a quarter of the way along it
            // has half its height. The width grows evenly from 75% to full at the mouth.
            const float h = 0.005f + sc.height * std::sqrt(t), hw = sc.width * 0.5f * (0.75f + 0.25f * t);
            rings.push_back({{-hw, y, z}, {hw, y, z}, {hw * 0.85f, y + h, z}, {-hw * 0.85f, y + h, z}});
        }
        Tube(scoop, kPaint, rings, {1, 1, 1, 1}, extraGroup, true);
        const float y = loft.SurfaceY(z1, 0);
        const float hw = sc.width * 0.5f * 0.85f;
        // The dark mouth, 3 mm ahead of the last ring so that it is not hidden by it.
        Quad(scoop, kPaint, {-hw, y + 0.01f, z1 + 0.003f}, {hw, y + 0.01f, z1 + 0.003f},
             {hw * 0.85f, y + sc.height - 0.01f, z1 + 0.003f},
             {-hw * 0.85f, y + sc.height - 0.01f, z1 + 0.003f}, {0, y, z1 - 1}, kit.trim * 0.5f,
             extraGroup + 1);
        scoop.ComputeNormals();
        for (Vertex& v : scoop.vertices)
            v.uv2 = Loft::PlanUV(v.position.x, v.position.z);
        body.Append(scoop);
    }
    if (kit.lampPod) {
        const LampPod& pod = *kit.lampPod;
        MeshData bar;
        // Reaches 1.3 radii beyond the outer lamps' centres, past their housings of 1.15. Four
        // lamps 0.3 apart with a radius of 0.08 need 0.9 + 0.208 = 1.108 m.
        const float span = pod.spacing * static_cast<float>(pod.count - 1) + pod.radius * 2.6f;
        Box(bar, kPaint, {0, pod.y - pod.radius * 1.1f, pod.z - 0.04f}, {span, 0.03f, 0.05f}, Rotation{},
            kit.trim * 1.5f, extraGroup);
        for (int i = 0; i < pod.count; ++i) {
            // Centres the row on the car: four lamps 0.3 apart stand at -0.45, -0.15, 0.15 and
            // 0.45. The lit discs further down use the same formula and must agree with it.
            const float x = (static_cast<float>(i) - static_cast<float>(pod.count - 1) * 0.5f) * pod.spacing;
            std::vector<std::vector<Vec3>> can(2);
            for (int s = 0; s < 14; ++s) {
                const float a = 2 * Pi * static_cast<float>(s) / 14;
                const float cx = x + std::cos(a) * pod.radius * 1.15f,
                            cy = pod.y + std::sin(a) * pod.radius * 1.15f;
                can[0].push_back({cx, cy, pod.z - 0.09f});
                can[1].push_back({cx, cy, pod.z + 0.005f});
            }
            Tube(bar, kPaint, can, kit.trim * 1.5f, extraGroup, false);
        }
        bar.ComputeNormals();
        SideUVs(bar);
        body.Append(bar);
    }
    // The bumpers' own surfaces lose their needless triangles; the striped and lettered patches laid on them
    // below keep every one.
    front = Thinned(front, kThinError);
    rear = Thinned(rear, kThinError);
    // Lamp surrounds and the number plate sit on the bumpers or the body, wherever the patch falls.
    auto onPiece = [&](bool atFront, float zAt) -> MeshData& {
        if (atFront)
            return zAt > kit.bumperFront ? front : body;
        return zAt < kit.bumperRear ? rear : body;
    };
    for (float sx : {-1.0f, 1.0f}) {
        Bake::Patch h = kit.headlamp, t = kit.taillamp;
        h.x *= sx;
        t.x *= sx;
        // The surround is 2 cm larger than the lamp all round and lies lower than the lens, so it
        // shows as a frame.
        MeshData bezel = loft.Patch(h, true, 0.003f, 0.02f, kit.trim);
        onPiece(true, loft.SurfaceZ(h.x, h.y, true)).Append(bezel);
        MeshData tb = loft.Patch(t, false, 0.003f, 0.015f, kit.trim);
        onPiece(false, loft.SurfaceZ(t.x, t.y, false)).Append(tb);
        Bake::Patch r = kit.reverseLamp;
        r.x *= sx;
        MeshData rb = loft.Patch(r, false, 0.003f, 0.012f, kit.trim);
        onPiece(false, loft.SurfaceZ(r.x, r.y, false)).Append(rb);
    }
    {
        MeshData grille = loft.Patch(kit.grille, true, 0.004f, 0, kit.grille.color, 12);
        for (size_t i = 0; i < grille.vertices.size(); ++i) {
            // A patch has ten corners to a row, so i / 10 is the row; brightening the odd ones
            // draws bars across the grille.
            if ((i / 10) % 2 == 1)
                grille.vertices[i].color = kit.grille.color * 3.0f;
        }
        onPiece(true, loft.SurfaceZ(kit.grille.x, kit.grille.y, true)).Append(grille);
        if (kit.intake)
            onPiece(true, loft.SurfaceZ(kit.intake->x, kit.intake->y, true))
                .Append(loft.Patch(*kit.intake, true, 0.004f, 0, kit.intake->color));
        MeshData frame = loft.Patch(kit.plate, false, 0.003f, 0.015f, kit.trim);
        onPiece(false, loft.SurfaceZ(kit.plate.x, kit.plate.y, false)).Append(frame);
        if (kit.brakeBar)
            onPiece(false, loft.SurfaceZ(kit.brakeBar->x, kit.brakeBar->y, false))
                .Append(loft.Patch(*kit.brakeBar, false, 0.004f, 0, {0.5f, 0.03f, 0.03f, 1}));
    }
    if (kit.splitter > 0) {
        int group = 50;
        const float z = kit.front - 0.2f;
        MeshData plate;
        // The plate begins 40 cm behind the front of the body and ends at the splitter's length
        // ahead of it.
        Box(plate, kPaint, {0, kit.sill.At(z) - 0.012f, z + kit.splitter * 0.5f},
            {kit.width.At(z) * 1.9f, 0.022f, 0.4f + kit.splitter}, Rotation{}, kit.trim, group);
        plate.ComputeNormals();
        front.Append(plate);
    }
    // Has to happen while the bumpers are still in car coordinates, and before the coarser bodies
    // are made, so that they inherit the result.
    for (MeshData* m : {&body, &front, &rear})
        RearUV(*m);

    const int bodyNode = doc.AddNode("Body", -1);
    // The targets are shares of the full count: a body of 16000 triangles gives 0.25 and 0.075,
    // that is 4000 and 1200. The coarsest level may stray five times as far from the shape.
    const size_t count = body.TriangleCount();
    const MeshData lod1 = Simplify(body, 4000.0f / static_cast<float>(count), 0.004f);
    const MeshData lod2 = Simplify(body, 1200.0f / static_cast<float>(count), 0.02f);
    doc.AddNode("Body_LOD0", bodyNode, {}, {}, &body);
    doc.AddNode("Body_LOD1", bodyNode, {}, {}, &lod1);
    doc.AddNode("Body_LOD2", bodyNode, {}, {}, &lod2);
    glassMesh = Thinned(glassMesh, kThinError);
    doc.AddNode("Glass", -1, {}, {}, &glassMesh, "off");

    // Lamps: lenses over their surrounds, each its own node about its centre.
    const char* lampNames[4] = {"Lamp_FL", "Lamp_FR", "Lamp_RL", "Lamp_RR"};
    // Even numbers are left and the first two are front, in step with the names above.
    for (int i = 0; i < 4; ++i) {
        const bool atFront = i < 2;
        Bake::Patch p = atFront ? kit.headlamp : kit.taillamp;
        p.x *= (i % 2 == 0) ? -1.0f : 1.0f;
        MeshData lens = LampLens(loft, p, atFront, atFront ? kit.headInner : kit.tailInner);
        if (atFront && kit.lampPod) {
            // The pod's lamps on this side glow with the headlamps.
            const LampPod& pod = *kit.lampPod;
            for (int j = 0; j < pod.count; ++j) {
                const float x =
                    (static_cast<float>(j) - static_cast<float>(pod.count - 1) * 0.5f) * pod.spacing;
                // Each pod lamp joins the headlamp on its side; one in the middle of an odd row
                // counts as right.
                if ((x < 0) != (p.x < 0))
                    continue;
                MeshData disc;
                // A dim disc with a smaller bright one 4 mm ahead of it, both in front of the
                // housing's rim at 5 mm.
                for (int ring = 0; ring < 2; ++ring) {
                    const float r = pod.radius * (ring == 0 ? 1.0f : 0.45f);
                    const float z = pod.z + 0.008f + 0.004f * static_cast<float>(ring);
                    const Color glow = ring == 0 ? Color{0.55f, 0.55f, 0.55f, 1} : Color{1, 1, 1, 1};
                    for (int s = 0; s < 16; ++s) {
                        const float a0 = 2 * Pi * static_cast<float>(s) / 16,
                                    a1 = 2 * Pi * static_cast<float>(s + 1) / 16;
                        Tri(disc, 0, {x, pod.y, z}, {x + r * std::cos(a0), pod.y + r * std::sin(a0), z},
                            {x + r * std::cos(a1), pod.y + r * std::sin(a1), z}, {x, pod.y, z - 1}, glow, 1);
                    }
                }
                disc.ComputeNormals();
                lens.Append(disc);
            }
        }
        // Lenses are built with the paint's number and get their real material once they are
        // complete.
        for (auto& part : lens.parts)
            part.material = atFront ? head : tail;
        lens = Thinned(lens, kThinError);
        Vec3 centre;
        Recentre(lens, centre);
        doc.AddNode(lampNames[i], -1, centre, {}, &lens, "off");
    }
    for (int i = 0; i < 2; ++i) {
        Bake::Patch p = kit.reverseLamp;
        p.x *= i == 0 ? -1.0f : 1.0f;
        MeshData lens = LampLens(loft, p, false, "bar");
        for (auto& part : lens.parts)
            part.material = reverse;
        Vec3 centre;
        Recentre(lens, centre);
        doc.AddNode(i == 0 ? "Lamp_RevL" : "Lamp_RevR", -1, centre, {}, &lens, "off");
    }
    auto piece = [&](const char* name, MeshData& m, Vec3& centre) {
        Recentre(m, centre);
        return doc.AddNode(name, -1, centre, {}, &m);
    };
    Vec3 frontCentre, rearCentre;
    piece("Bumper_F", front, frontCentre);
    // The node and its centre are kept, because the number plate may hang from it.
    const int rearNode = piece("Bumper_R", rear, rearCentre);
    {
        // The plate over its frame, its picture across it from behind; it goes with the bumper it sits on.
        MeshData plate = loft.Patch(kit.plate, false, 0.005f, 0, {1, 1, 1, 1});
        constexpr int cols = 10, rows = 6;  // the patch's grid
        for (size_t i = 0; i < plate.vertices.size(); ++i) {
            // Recovers row and column from the vertex's place. Rows rise from the bottom while the
            // picture's v runs down, hence the 1 minus.
            const int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
            plate.vertices[i].uv = {static_cast<float>(c) / (cols - 1),
                                    1 - static_cast<float>(r) / (rows - 1)};
        }
        for (auto& part : plate.parts)
            part.material = plateMaterial;
        Vec3 centre;
        Recentre(plate, centre);
        // A child's position counts from its parent, so the bumper's centre is taken off. On the
        // body the plate is a node by itself in car coordinates.
        if (loft.SurfaceZ(kit.plate.x, kit.plate.y, false) < kit.bumperRear)
            doc.AddNode("NumberPlate", rearNode, centre - rearCentre, {}, &plate, "off");
        else
            doc.AddNode("NumberPlate", -1, centre, {}, &plate, "off");
    }
    for (float sx : {-1.0f, 1.0f}) {
        // Sunk 2 cm into the flank so that the mirror's foot does not float.
        const float x = loft.SurfaceX(kit.mirrorZ, kit.mirrorY) - 0.02f;
        MeshData m = MirrorMesh(kit.trim);
        for (Vertex& v : m.vertices)
            v.uv2 = Loft::PlanUV(v.position.x + x, kit.mirrorZ);
        if (sx < 0)
            m = MirroredX(std::move(m));
        doc.AddNode(sx < 0 ? "Mirror_L" : "Mirror_R", -1, {sx * x, kit.mirrorY, kit.mirrorZ}, {}, &m);
    }

    // The cabin seen through the glass: a dark lining, seats, the dashboard with its needles and the
    // steering wheel on the driver's side (left), all placed about the driver's eye.
    const Cockpit cockpit = CockpitAbout(kit, car);
    const Vec3 eye = cockpit.eye;
    const float driverX = eye.x;
    const float floorY = kit.sill.At(eye.z) + 0.08f;
    doc.AddNode("CockpitEye", -1, eye);
    {
        MeshData lining;
        const int steps = 14;
        const Color dark{0.13f, 0.13f, 0.14f, 1};
        std::vector<std::vector<Vec3>> rings;
        for (int i = 0; i <= steps; ++i) {
            const float z =
                Lerp(kit.cabinRear + 0.05f, kit.cabinFront - 0.02f, static_cast<float>(i) / steps);
            const auto half = Section(kit, car, z, false);
            std::vector<Vec3> ring;
            auto inset = [&](Vec2 p) { return Vec3{p.x * 0.94f, Lerp(p.y, floorY + 0.25f, 0.04f), z}; };
            // The ring holds the right side's rows 0 to 18, the middle of the roof as number 19,
            // and the left side's rows back down as 20 to 38.
            for (int j = 0; j <= kSideEnd; ++j)
                ring.push_back(inset(half[static_cast<size_t>(j)]));
            ring.push_back(inset({half[kRows - 1].x, half[kRows - 1].y - 0.03f}));
            for (int j = kSideEnd; j >= 0; --j)
                ring.push_back(inset({-half[static_cast<size_t>(j)].x, half[static_cast<size_t>(j)].y}));
            rings.push_back(ring);
        }
        // Only the tub below the windows and a headlining: the windows themselves stay open.
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            const size_t n = rings[r].size();
            for (size_t s = 0; s + 1 < n; ++s) {
                // Leaves out the two faces from the shoulders to the roof's middle, which would
                // cover the windows.
                if (s == static_cast<size_t>(kSideEnd) || s == static_cast<size_t>(kSideEnd) + 1)
                    continue;
                Quad(lining, 0, rings[r][s], rings[r][s + 1], rings[r + 1][s + 1], rings[r + 1][s],
                     {0, 0.6f, (rings[r][0].z + rings[r + 1][0].z) * 0.5f}, dark, 1);
            }
        }
        // Headlining under the roof, ending where the windscreen begins.
        const float liningFront = std::min(cockpit.header, kit.cabinFront - 0.02f);
        // It follows the roof's arch across, a pale cloth darker towards the edges, with a seam across it
        // every few strips.
        auto liningRow = [&](float z) {
            const auto half = Section(kit, car, z, false);
            const float top = half[kRows - 1].y, y = LiningY(kit, car, z);
            auto at = [&](int j, float side) {
                const Vec2 p = half[static_cast<size_t>(j)];
                return Vec3{side * p.x * 0.95f, y + p.y - top, z};
            };
            // From the left edge over the middle to the right edge.
            std::vector<Vec3> row;
            for (int j = kWindowEnd; j < kRows; ++j)
                row.push_back(at(j, -1));
            // Skips the middle point on the way back when it lies on the centre line, as it is
            // already there. The row then has 10 + 9 = 19 points.
            for (int j = half[kRows - 1].x < 0.005f ? kRows - 2 : kRows - 1; j >= kWindowEnd; --j)
                row.push_back(at(j, 1));
            return row;
        };
        const Color cloth{0.52f, 0.5f, 0.47f, 1};
        std::vector<Vec3> back = liningRow(kit.cabinRear + 0.05f);
        for (int i = 0; i < steps; ++i) {
            const float z1 = Lerp(kit.cabinRear + 0.05f, liningFront, static_cast<float>(i + 1) / steps);
            const std::vector<Vec3> ahead = liningRow(z1);
            // Strips 3, 7 and 11 of the 14 are darkened to 80%.
            const float seam = i % 4 == 3 ? 0.8f : 1.0f;
            for (size_t j = 0; j + 1 < back.size(); ++j) {
                // Runs from 0 in the middle to about 1 at the edge, which darkens the cloth to 65%
                // there. The limit of 0.1 guards the division.
                const float across =
                    std::abs(back[j].x + back[j + 1].x) * 0.5f / std::max(std::abs(back.front().x), 0.1f);
                const Vec3 below{(back[j].x + back[j + 1].x) * 0.5f, back[j].y - 0.6f,
                                 (back[j].z + z1) * 0.5f};
                Quad(lining, 0, back[j], back[j + 1], ahead[j + 1], ahead[j], below,
                     cloth * (seam * (1.0f - 0.35f * across * across)), 2);
            }
            // The front of this strip is the back of the next, so they join without a gap.
            back = ahead;
        }
        // The windscreen pillars seen from inside: trim over the roof edge beside the windscreen, from its
        // foot up to the lining.
        for (float sx : {-1.0f, 1.0f}) {
            const int n = 8;
            for (int i = 0; i < n; ++i) {
                const float z0 = Lerp(liningFront, kit.cabinFront, static_cast<float>(i) / n);
                const float z1 = Lerp(liningFront, kit.cabinFront, static_cast<float>(i + 1) / n);
                const auto h0 = Section(kit, car, z0, false), h1 = Section(kit, car, z1, false);
                auto in = [sx](Vec2 p, float z) { return Vec3{sx * p.x * 0.95f, p.y - 0.015f, z}; };
                // Rows 23 to 25 are the solid strip beside the windscreen that IsGlass leaves out,
                // so the inner trim lies behind paint and not behind glass.
                const Vec3 a0 = in(h0[kWindowEnd], z0), b0 = in(h0[kWindowEnd + 2], z0);
                const Vec3 a1 = in(h1[kWindowEnd], z1), b1 = in(h1[kWindowEnd + 2], z1);
                Quad(lining, 0, a0, b0, b1, a1, {0, a0.y - 1, (z0 + z1) * 0.5f}, dark * 1.2f, 3);
            }
        }
        int group = 5;
        for (float sx : {-1.0f, 1.0f}) {
            const Color seat{0.2f, 0.2f, 0.22f, 1};
            const float x = sx * std::abs(driverX);
            // At least 45 cm ahead of the cabin's rear, which leaves room for the leaning
            // backrest.
            const float z = std::max(eye.z - 0.05f, kit.cabinRear + 0.45f);
            Box(lining, 0, {x, floorY + 0.12f, z}, {0.46f, 0.12f, 0.48f}, Rotation{}, seat, group);
            const Rotation back = Rotation::About({1, 0, 0}, -14);
            Box(lining, 0, Vec3{x, floorY + 0.45f, z - 0.3f}, {0.46f, 0.62f, 0.12f}, back, seat, group);
            Box(lining, 0, Vec3{x, floorY + 0.84f, z - 0.38f}, {0.26f, 0.16f, 0.1f}, back, seat * 0.8f,
                group);
        }
        lining.ComputeNormals();
        for (auto& part : lining.parts)
            part.material = interior;
        doc.AddNode("Interior", -1, {}, {}, &lining, "off");
    }
    {
        // The dashboard reaches from under the windscreen's foot back towards the driver; the gauges stand
        // in a binnacle on it, seen through the top of the steering wheel.
        MeshData dash;
        int group = 1;
        const float front = kit.cabinFront - 0.02f, back = cockpit.dashFace;
        const float dashZ = (front + back) * 0.5f;
        // The width profile is a half width, so this is half the dashboard, 14 cm short of the
        // flank.
        const float w = kit.width.At(dashZ) - 0.14f;
        const Color dark{0.1f, 0.1f, 0.11f, 1};
        const float top = cockpit.dashTop;
        Box(dash, 0, {0, top - 0.12f, dashZ}, {w * 2, 0.24f, front - back}, Rotation{}, dark, group);
        const float gaugeY = cockpit.gaugeY;
        // The binnacle reaches at least 8.5 cm above the gauges' centres, past faces of 6.5 cm,
        // and grows up to the dashboard's top when that is higher. Its bottom is 9 cm below them.
        const float hoodTop = std::max(top, gaugeY + 0.085f);
        Box(dash, 0, {driverX, (hoodTop + gaugeY - 0.09f) * 0.5f, back + 0.09f},
            {0.38f, hoodTop - gaugeY + 0.09f, 0.18f}, Rotation{}, dark, group);
        // Gauge faces, looking at the driver, and a steering column from the dashboard to the wheel.
        for (float dx : {-0.085f, 0.085f})
            Box(dash, 0, {driverX + dx, gaugeY, back - 0.004f}, {0.13f, 0.13f, 0.008f}, Rotation{},
                {0.85f, 0.85f, 0.8f, 1}, group);
        const Vec3 hub = cockpit.wheel;
        const Vec3 mount{driverX, hub.y - 0.04f, back + 0.02f};
        const float length = std::max(0.05f, mount.z - hub.z);
        // The column drops 4 cm over its length. With 0.2 from wheel to dashboard and 2 cm into
        // it, that is 0.22 m and an angle of about -10 degrees.
        const float rise = std::atan2(mount.y - hub.y, length) * 180 / Pi;
        Box(dash, 0, {driverX, (mount.y + hub.y) * 0.5f, (mount.z + hub.z) * 0.5f}, {0.07f, 0.07f, length},
            Rotation::About({1, 0, 0}, -rise), dark * 1.3f, group);
        dash.ComputeNormals();
        for (auto& part : dash.parts)
            part.material = interior;
        const int dashNode = doc.AddNode("Dashboard", -1, {}, {}, &dash, "off");
        for (int i = 0; i < 2; ++i) {
            MeshData needle;
            int g = 1;
            // The needle stands on its node's origin and reaches 5 cm up, so turning the node
            // swings it about its foot. The dashboard's node is at the car's origin, so the
            // position below can be given in car coordinates.
            Box(needle, 0, {0, 0.025f, -0.004f}, {0.008f, 0.05f, 0.004f}, Rotation{}, {0.9f, 0.2f, 0.05f, 1},
                g);
            needle.ComputeNormals();
            for (auto& part : needle.parts)
                part.material = interior;
            doc.AddNode(i == 0 ? "SpeedArrow" : "RPMArrow", dashNode,
                        {driverX + (i == 0 ? -0.085f : 0.085f), gaugeY, back - 0.01f}, {}, &needle, "off");
        }
    }
    {
        MeshData wheel = SteeringWheelMesh({0.09f, 0.09f, 0.1f, 1});
        for (auto& part : wheel.parts)
            part.material = interior;
        // The lean belongs to the node and not the mesh, which leaves the mesh's own z axis as the
        // one to steer about.
        doc.AddNode("SteerWheel", -1, cockpit.wheel, Rotation::About({1, 0, 0}, kWheelTilt), &wheel, "off");
    }
    {
        // The shadow caster: a coarse hull from a few stations.
        MeshData hull;
        int group = 1;
        std::vector<std::vector<Vec3>> rings;
        // Eight of the 33 rows, from the underside to the roof's middle. The left side repeats the
        // inner six, since the first and last lie on the centre line, for 14 corners a ring. Wheel
        // openings are left out.
        const int picks[8] = {0, 5, 10, 14, 18, 23, 27, 32};
        for (int i = 0; i <= 9; ++i) {
            const float z = Lerp(kit.rear + 0.05f, kit.front - 0.05f, static_cast<float>(i) / 9);
            const auto half = Section(kit, car, z, false);
            std::vector<Vec3> ring;
            for (int p : picks)
                ring.push_back({half[static_cast<size_t>(p)].x, half[static_cast<size_t>(p)].y, z});
            for (int p = 6; p >= 1; --p)
                ring.push_back(
                    {-half[static_cast<size_t>(picks[p])].x, half[static_cast<size_t>(picks[p])].y, z});
            rings.push_back(ring);
        }
        Tube(hull, 0, rings, {1, 1, 1, 1}, group, false);
        hull.ComputeNormals();
        doc.AddNode("ShadowProxy", -1, {}, {}, &hull, "only");
    }
    {
        MeshData quad;
        // The ground shadow reaches 25 cm past the flanks at z = 0 and 30 cm past the body's ends,
        // 1.5 cm above the ground.
        const float hx = kit.width.At(0) + 0.25f, z0 = kit.rear - 0.3f, z1 = kit.front + 0.3f;
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const Vec3 p[4] = {{-hx, 0.015f, z0}, {hx, 0.015f, z0}, {hx, 0.015f, z1}, {-hx, 0.015f, z1}};
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.position = p[i];
            v.normal = {0, 1, 0};
            v.uv = uv[i];
            quad.Add(v);
        }
        // Wound so that both triangles face up, in agreement with the normals set above.
        quad.Triangle(shadow, 0, 2, 1);
        quad.Triangle(shadow, 0, 3, 2);
        doc.AddNode("ContactShadow", -1, {}, {}, &quad, "off");
    }
    doc.Write(output + "/Models/Cars/" + car.name + "_" + kit.name + ".glb");
    // Carries the same car and kit name as the model, and matches the texture coordinates that
    // RearUV gave it.
    BrakeMask(kit).WritePng(output + "/Textures/Cars/" + car.name + "_" + kit.name + "_BrakeMask.png");
}

}  // namespace

// The half outline at any z, including the rounded ends, with row numbers as in kSteps. Passing
// false for arches gives the body as if it had no wheel openings.
std::vector<Vec2> Section(const CarKit& kit, const CarSource& car, float z, bool arches) {
    const EndShape end = EndAt(kit, z);
    auto half = InnerSection(kit, car, end.z, arches);
    if (end.scale < 1) {
        const float mid = (half.front().y + half.back().y) * 0.5f;
        // Heights shrink less than widths, so the ends stay blunt: at the nose tip the width falls
        // to 0.68 and the height to 0.3 + 0.7 * 0.68 = 0.776 about the section's middle.
        for (Vec2& p : half)
            p = {p.x * end.scale, mid + (p.y - mid) * (0.3f + 0.7f * end.scale)};
    }
    return half;
}

// Kits are baked in the order ReadCar put them, and an error in one stops those after it.
void BakeCar(const CarSource& car, const std::string& output) {
    for (const CarKit& kit : car.kits)
        BakeKit(car, kit, output);
}

}  // namespace Bake
