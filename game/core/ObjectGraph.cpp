/*
 * Writes a tree of objects as a binary record stream and parses such a stream back into a Graph.
 * StreamWriter puts out the root first and queues class objects and arrays, which follow as
 * records of their own and are tied to their place by id. Parser reads strictly forward, checks
 * lengths against the bytes left, and appends records and texts to the Graph's tables. References
 * stay unresolved while parsing, since their target may come later; Graph::Deref and Graph::Text
 * look them up afterwards. The writer describes a class once, in its first record, and later
 * records refer back to that layout.
 */
#include "game/core/ObjectGraph.h"

#include <bit>
#include <cstring>
#include <deque>
#include <limits>

namespace Tarvik::ObjectGraph {

namespace {

// Record type codes.
enum : std::uint8_t {
    // These codes are the bytes found in the stream, so they must keep their values. The writer
    // uses only some of them; the parser also takes the rest.
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kNullMultiple256 = 13,
    kNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Member and element type codes.
enum : std::uint8_t {
    // The kind decides how a member's value is stored: kTypePrimitive means raw bytes with no
    // record code, and for the others a record follows.
    kTypePrimitive = 0,
    kTypeString = 1,
    kTypeObject = 2,
    kTypeSystemClass = 3,
    kTypeClass = 4,
    kTypeObjectArray = 5,
    kTypeStringArray = 6,
    kTypePrimitiveArray = 7,
};

// Primitive type codes.
enum : std::uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
};

// Bytes of one raw value of a primitive type; the variable ones give their least (1). 0: not a raw type.
std::size_t PrimitiveSize(std::uint8_t type) {
    switch (type) {
        case kBoolean:
        case kByte:
        case kSByte:
        // A character takes one to four bytes and a decimal is a length-prefixed text, so 1 is
        // only a lower bound for them.
        case kChar:
        case kDecimal:
            return 1;
        case kInt16:
        case kUInt16:
            return 2;
        case kInt32:
        case kUInt32:
        case kSingle:
            return 4;
        case kDouble:
        case kInt64:
        case kUInt64:
        case kTimeSpan:
        case kDateTime:
            return 8;
        default:
            return 0;
    }
}

// Limits the parser's recursion through nested records, so that deep nesting in the data ends in
// an error instead of using up the stack. Depths 0 to 48 are accepted.
constexpr int kMaxDepth = 48;

// ------------------------------------------------------------ writing

class Out {
public:
    std::vector<std::uint8_t> bytes;

    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Low byte first whatever the machine's own order; the unsigned copy keeps the shifts free of
    // the sign. 300 becomes 2C 01 00 00.
    void I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void F32(float v) { I32(std::bit_cast<std::int32_t>(v)); }
    // The byte length goes first in groups of 7 bits, lowest first, with the high bit set while
    // more follow: 300 becomes AC 02. The loop tests at its end so that an empty text still writes
    // its one 0 byte.
    void Text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n)
                b |= 0x80;
            U8(b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Serves one Run: the output is moved out at the end, and ids and known classes are not reset.
class StreamWriter {
public:
    explicit StreamWriter(std::string_view library) : library_(library) {}

    // The object tree must stay alive and unchanged meanwhile, because the queue holds plain
    // pointers into it. It must also be free of cycles: objects are not tracked by identity, so
    // one reached twice is written twice under two ids.
    std::vector<std::uint8_t> Run(const Object& root) {
        out_.U8(kHeader);
        out_.I32(1);  // the root's id
        out_.I32(-1);
        out_.I32(1);  // format version 1.0
        out_.I32(0);
        out_.U8(kLibrary);
        out_.I32(libraryId_);
        out_.Text(library_);
        WriteClass(root, 1);
        // Queued values are written in order of discovery. Writing one can queue more, so the loop
        // ends when a pass leaves the queue empty; the entry is copied before the pop destroys it.
        while (!pending_.empty()) {
            const auto [id, value] = pending_.front();
            pending_.pop_front();
            if (value->kind == Value::Kind::Class)
                WriteClass(*value->object, id);
            else
                WriteArray(*value, id);
        }
        out_.U8(kMessageEnd);
        return std::move(out_.bytes);
    }

private:
    // Adds the type code of one member to kinds and its details to extra. They are kept apart
    // because the stream holds the codes of a class before the first detail: members Single and
    // Null give the codes 0 2, then the detail 11.
    void WriteTypeInfo(const Value& v, std::vector<std::uint8_t>& kinds, Out& extra) const {
        switch (v.kind) {
            case Value::Kind::Single:
                kinds.push_back(kTypePrimitive);
                extra.U8(kSingle);
                break;
            case Value::Kind::Int32:
                kinds.push_back(kTypePrimitive);
                extra.U8(kInt32);
                break;
            case Value::Kind::Boolean:
                kinds.push_back(kTypePrimitive);
                extra.U8(kBoolean);
                break;
            // A null carries no class name, so it is declared as a plain object; the parser then
            // reads whatever record stands there.
            case Value::Kind::Null:
                kinds.push_back(kTypeObject);
                break;
            case Value::Kind::Struct:
            case Value::Kind::Class:
                if (v.object->system) {
                    kinds.push_back(kTypeSystemClass);
                    extra.Text(v.object->typeName);
                } else {
                    kinds.push_back(kTypeClass);
                    extra.Text(v.object->typeName);
                    extra.I32(libraryId_);
                }
                break;
            case Value::Kind::SingleArray:
                kinds.push_back(kTypePrimitiveArray);
                extra.U8(kSingle);
                break;
            case Value::Kind::StructArray:
            case Value::Kind::ClassArray:
                kinds.push_back(kTypeClass);
                extra.Text(v.elementType + "[]");
                extra.I32(libraryId_);
                break;
        }
    }

    // The first record of a type name carries the names and types of its members; later ones carry
    // only the id of that first record and the values. Objects sharing a type name must therefore
    // have the same members in the same order, with the same primitive types.
    void WriteClass(const Object& o, std::int32_t id) {
        if (const auto found = metadata_.find(o.typeName); found != metadata_.end()) {
            out_.U8(kClassWithId);
            out_.I32(id);
            out_.I32(found->second);
        } else {
            // Registered before the members are written, so a struct of the same type nested
            // inside already uses the short form.
            metadata_.emplace(o.typeName, id);
            out_.U8(o.system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            out_.I32(id);
            out_.Text(o.typeName);
            out_.I32(static_cast<std::int32_t>(o.members.size()));
            for (const auto& member : o.members)
                out_.Text(member.first);
            std::vector<std::uint8_t> kinds;
            Out extra;
            for (const auto& member : o.members)
                WriteTypeInfo(member.second, kinds, extra);
            out_.bytes.insert(out_.bytes.end(), kinds.begin(), kinds.end());
            out_.bytes.insert(out_.bytes.end(), extra.bytes.begin(), extra.bytes.end());
            if (!o.system)
                out_.I32(libraryId_);
        }
        for (const auto& member : o.members)
            WriteMember(member.second);
    }

    // Writes a reference now and leaves the record for Run. The Value is queued by address, so it
    // must not move until then.
    void Defer(const Value& v) {
        const std::int32_t id = nextId_++;
        out_.U8(kMemberReference);
        out_.I32(id);
        pending_.emplace_back(id, &v);
    }

    void WriteMember(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Single:
                out_.F32(v.single);
                break;
            case Value::Kind::Int32:
                out_.I32(v.int32);
                break;
            case Value::Kind::Boolean:
                out_.U8(v.boolean ? 1 : 0);
                break;
            case Value::Kind::Null:
                out_.U8(kObjectNull);
                break;
            case Value::Kind::Struct:
                WriteClass(*v.object, nextId_++);
                break;
            case Value::Kind::Class:
            case Value::Kind::SingleArray:
            case Value::Kind::StructArray:
            case Value::Kind::ClassArray:
                Defer(v);
                break;
        }
    }

    void WriteArray(const Value& v, std::int32_t id) {
        if (v.kind == Value::Kind::SingleArray) {
            out_.U8(kArraySinglePrimitive);
            out_.I32(id);
            out_.I32(static_cast<std::int32_t>(v.singles.size()));
            out_.U8(kSingle);
            for (float f : v.singles)
                out_.F32(f);
            return;
        }
        out_.U8(kBinaryArray);
        out_.I32(id);
        out_.U8(0);  // one dimension, from 0
        out_.I32(1);
        out_.I32(static_cast<std::int32_t>(v.elements.size()));
        out_.U8(kTypeClass);
        out_.Text(v.elementType);
        out_.I32(libraryId_);
        for (const auto& element : v.elements) {
            // A null element must still take its place, or later elements would shift.
            if (!element) {
                out_.U8(kObjectNull);
            } else if (v.kind == Value::Kind::StructArray) {
                WriteClass(*element, nextId_++);
            } else {
                // Each element is a class record of its own, later in the stream.
                const std::int32_t elementId = nextId_++;
                out_.U8(kMemberReference);
                out_.I32(elementId);
                // The queue needs the address of a Value, but the array holds object pointers, so
                // a Value is made and kept here. Each has its own allocation, so its address stays
                // put while the vector grows.
                owned_.push_back(std::make_unique<Value>(Value::Class(element)));
                pending_.emplace_back(elementId, owned_.back().get());
            }
        }
    }

    Out out_;
    std::string library_;
    const std::int32_t libraryId_ = 2;
    // Ids 1 and 2 are taken by the root and the library.
    std::int32_t nextId_ = 3;
    std::unordered_map<std::string, std::int32_t> metadata_;  // type name to its first record's id
    std::deque<std::pair<std::int32_t, const Value*>> pending_;
    std::vector<std::unique_ptr<Value>> owned_;
};

}  // namespace

// The factories set kind together with the payload that the writer reads for it; the other fields
// keep their defaults.
Value Value::Of(float v) {
    Value r;
    r.kind = Kind::Single;
    r.single = v;
    return r;
}

Value Value::Of(std::int32_t v) {
    Value r;
    r.kind = Kind::Int32;
    r.int32 = v;
    return r;
}

Value Value::Of(bool v) {
    Value r;
    r.kind = Kind::Boolean;
    r.boolean = v;
    return r;
}

// The object must not be null, since the writer dereferences it without a test.
Value Value::Struct(std::shared_ptr<Object> o) {
    Value r;
    r.kind = Kind::Struct;
    r.object = std::move(o);
    return r;
}

Value Value::Class(std::shared_ptr<Object> o) {
    Value r;
    // A null pointer becomes Kind::Null, so the writer puts out a null record and does not follow
    // the pointer.
    r.kind = o ? Kind::Class : Kind::Null;
    r.object = std::move(o);
    return r;
}

Value Value::Singles(std::vector<float> v) {
    Value r;
    r.kind = Kind::SingleArray;
    r.singles = std::move(v);
    return r;
}

Value Value::Structs(std::string elementType, std::vector<std::shared_ptr<Object>> v) {
    Value r;
    r.kind = Kind::StructArray;
    r.elementType = std::move(elementType);
    r.elements = std::move(v);
    return r;
}

// Same payload as Structs; the kind alone decides that elements become separate records instead of
// being embedded.
Value Value::Classes(std::string elementType, std::vector<std::shared_ptr<Object>> v) {
    Value r;
    r.kind = Kind::ClassArray;
    r.elementType = std::move(elementType);
    r.elements = std::move(v);
    return r;
}

std::vector<std::uint8_t> Write(const Object& root, std::string_view library) {
    return StreamWriter(library).Run(root);
}

// ------------------------------------------------------------ reading

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, Graph& graph)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), g_(graph) {}

    bool Run(std::string& error) {
        if (!Stream()) {
            error = error_.empty() ? "damaged data" : error_;
            return false;
        }
        return true;
    }

private:
    // Keeps the first message, which names the actual cause, while callers on the way out just
    // pass false on. Returning false lets a check end in || Fail(...).
    bool Fail(std::string message) {
        if (error_.empty())
            error_ = std::move(message);
        return false;
    }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
    // Compares with the bytes left instead of advancing a pointer, since p_ + n could lie beyond
    // the buffer or wrap.
    bool Need(std::size_t n) { return n <= Left() || Fail("the data ends in the middle of a record"); }

    bool U8(std::uint8_t& v) {
        if (!Need(1))
            return false;
        v = *p_++;
        return true;
    }
    // Builds the value byte by byte, so neither the alignment of the data nor the machine's byte
    // order matters. p_ moves only after the length check has passed.
    bool U64(std::uint64_t& v, int bytes) {
        if (!Need(static_cast<std::size_t>(bytes)))
            return false;
        v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
        p_ += bytes;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t u = 0;
        if (!U64(u, 4))
            return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        return true;
    }
    // A count or length: not negative, and at most what `each` bytes per entry leave room for.
    bool Count(std::int32_t& n, std::size_t each) {
        if (!I32(n))
            return false;
        if (n < 0)
            return Fail("a negative length");
        // The product is taken in 64 bits and cannot overflow. Callers size their vectors from n,
        // so a count of two billion in a short file fails here before memory is reserved.
        if (static_cast<std::uint64_t>(n) * each > Left())
            return Fail("a length larger than the data");
        return true;
    }
    bool Text(std::string& s) {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (!U8(b))
                return false;
            // The fifth byte adds bits 28 to 30; a higher bit or a sixth byte is refused, so the
            // length stays below 2^31 and the shift below 32.
            if (shift == 28 && (b & 0xF8))
                return Fail("a text length out of range");
            n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        if (n > Left())
            return Fail("a text longer than the data");
        s.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return true;
    }

    bool Primitive(std::uint8_t type, Item& out) {
        std::uint64_t u = 0;
        switch (type) {
            case kBoolean:
                if (!U64(u, 1))
                    return false;
                out = {Item::Kind::Boolean, u ? 1 : 0, 0};
                return true;
            case kByte:
                if (!U64(u, 1))
                    return false;
                out = {Item::Kind::Integer, static_cast<std::int64_t>(u), 0};
                return true;
            case kSByte:
                if (!U64(u, 1))
                    return false;
                // The narrow signed type extends the sign: byte FF reads as -1 here, but as 255
                // for kByte.
                out = {Item::Kind::Integer, static_cast<std::int8_t>(u), 0};
                return true;
            case kInt16:
                if (!U64(u, 2))
                    return false;
                out = {Item::Kind::Integer, static_cast<std::int16_t>(u), 0};
                return true;
            case kUInt16:
                if (!U64(u, 2))
                    return false;
                out = {Item::Kind::Integer, static_cast<std::int64_t>(u), 0};
                return true;
            case kInt32:
                if (!U64(u, 4))
                    return false;
                out = {Item::Kind::Integer, static_cast<std::int32_t>(static_cast<std::uint32_t>(u)), 0};
                return true;
            case kUInt32:
                if (!U64(u, 4))
                    return false;
                out = {Item::Kind::Integer, static_cast<std::int64_t>(u), 0};
                return true;
            case kInt64:
            case kUInt64:
            case kTimeSpan:
            case kDateTime:
                if (!U64(u, 8))
                    return false;
                out = {Item::Kind::Integer, static_cast<std::int64_t>(u), 0};
                return true;
            case kSingle:
                if (!U64(u, 4))
                    return false;
                out = {Item::Kind::Float, 0, std::bit_cast<float>(static_cast<std::uint32_t>(u))};
                return true;
            case kDouble:
                if (!U64(u, 8))
                    return false;
                out = {Item::Kind::Float, 0, std::bit_cast<double>(u)};
                return true;
            case kChar: {
                std::uint8_t lead = 0;
                if (!U8(lead))
                    return false;
                // The lead byte tells how many bytes follow, as in UTF-8: E2 is followed by two.
                // They must be consumed or the next value would start in the middle of this
                // character.
                const int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
                std::uint64_t rest = 0;
                if (more && !U64(rest, more))
                    return false;
                out = {Item::Kind::Integer, lead, 0};
                return true;
            }
            case kDecimal: {
                std::string text;
                if (!Text(text))
                    return false;
                out = {Item::Kind::String, static_cast<std::int64_t>(g_.strings_.size()), 0};
                g_.strings_.push_back(std::move(text));
                return true;
            }
            default:
                return Fail("an unknown primitive type");
        }
    }

    // The extra type information that follows a member or element type code.
    bool TypeExtra(std::uint8_t kind, std::uint8_t& primitive) {
        primitive = 0;
        std::string name;
        std::int32_t library = 0;
        switch (kind) {
            case kTypePrimitive:
            case kTypePrimitiveArray:
                if (!U8(primitive))
                    return false;
                return PrimitiveSize(primitive) != 0 || Fail("an unknown primitive type");
            case kTypeSystemClass:
                return Text(name);
            case kTypeClass:
                return Text(name) && I32(library);
            case kTypeString:
            case kTypeObject:
            case kTypeObjectArray:
            case kTypeStringArray:
                return true;
            default:
                return Fail("an unknown member type");
        }
    }

    bool Keep(std::int32_t id, Record&& record, Item& out) {
        // Records and strings share one id space, because a reference gives a bare number. Id 0
        // means the record has no id: it is stored but cannot be found by reference.
        if (id != 0 && (g_.byId_.count(id) || g_.stringIds_.count(id)))
            return Fail("two records with one id");
        const std::size_t index = g_.records_.size();
        g_.records_.push_back(std::move(record));
        if (id != 0)
            g_.byId_.emplace(id, index);
        // The item points by index, as records_ can move its contents when it grows. A nested
        // record is kept before the one that contains it.
        out = {Item::Kind::Record, static_cast<std::int64_t>(index), 0};
        return true;
    }

    bool Members(const std::shared_ptr<const ClassInfo>& info, std::int32_t id, int depth, Item& out) {
        Record record;
        record.info = info;
        const std::size_t n = info->memberNames.size();
        if (!Need(n))  // every member takes a byte at least
            return false;
        record.items.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            Item item;
            // Only primitive members are read straight from the declared type. The rest bring
            // their own record code, so a null or a reference can stand where a class was
            // declared.
            const bool ok = info->memberKinds[i] == kTypePrimitive ? Primitive(info->primitives[i], item)
                                                                   : Next(depth + 1, item);
            if (!ok)
                return false;
            record.items.push_back(item);
        }
        return Keep(id, std::move(record), out);
    }

    bool ClassRecord(std::uint8_t type, int depth, Item& out) {
        std::int32_t id = 0;
        if (!I32(id))
            return false;
        if (type == kClassWithId) {
            std::int32_t metadataId = 0;
            if (!I32(metadataId))
                return false;
            const auto found = metadata_.find(metadataId);
            if (found == metadata_.end())
                return Fail("a record that refers to an unknown class");
            return Members(found->second, id, depth, out);
        }
        auto info = std::make_shared<ClassInfo>();
        std::int32_t count = 0;
        if (!Text(info->name) || !Count(count, 1))
            return false;
        info->memberNames.resize(static_cast<std::size_t>(count));
        for (auto& name : info->memberNames)
            if (!Text(name))
                return false;
        // Without type information in the record, members are read as full records, and a
        // primitive then arrives as kMemberPrimitiveTyped.
        info->memberKinds.assign(info->memberNames.size(), kTypeObject);
        info->primitives.assign(info->memberNames.size(), 0);
        if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes) {
            if (!Need(info->memberKinds.size()))
                return false;
            // The Need above covers these bytes, one per member. Their details follow as a second
            // run, hence the two loops.
            for (auto& kind : info->memberKinds)
                kind = *p_++;
            for (std::size_t i = 0; i < info->memberKinds.size(); ++i)
                if (!TypeExtra(info->memberKinds[i], info->primitives[i]))
                    return false;
        }
        std::int32_t library = 0;
        if ((type == kClassWithMembers || type == kClassWithMembersAndTypes) && !I32(library))
            return false;
        // Done before Members, so that a record nested in this one can already refer to its layout
        // by id.
        if (id != 0 && !metadata_.emplace(id, info).second)
            return Fail("two records with one id");
        return Members(info, id, depth, out);
    }

    // Array elements that are records, with runs of nulls counted as that many elements.
    bool Elements(std::size_t length, int depth, Record& record) {
        record.items.reserve(length);
        while (record.items.size() < length) {
            std::uint8_t type = 0;
            if (!U8(type))
                return false;
            std::uint32_t nulls = 0;
            if (type == kNullMultiple256) {
                std::uint8_t n = 0;
                if (!U8(n))
                    return false;
                nulls = n;
            } else if (type == kNullMultiple) {
                std::int32_t n = 0;
                if (!I32(n))
                    return false;
                if (n < 0)
                    return Fail("a negative length");
                nulls = static_cast<std::uint32_t>(n);
            } else {
                Item item;
                if (!RecordOfType(type, depth + 1, item))
                    return false;
                record.items.push_back(item);
                continue;
            }
            // In an array of 5 with 2 elements read, a run of 3 fills it and a run of 4 fails.
            // Testing before the resize keeps the count within length.
            if (nulls > length - record.items.size())
                return Fail("more nulls than the array holds");
            // New items are default ones, the same as RecordOfType gives for kObjectNull.
            record.items.resize(record.items.size() + nulls);
        }
        return true;
    }

    bool PrimitiveElements(std::size_t length, std::uint8_t primitive, Record& record) {
        // Checked before the resize. For variable-sized types this is only a minimum, and
        // Primitive still checks each value as it reads.
        if (length * PrimitiveSize(primitive) > Left())
            return Fail("an array larger than the data");
        record.items.resize(length);
        for (auto& item : record.items)
            if (!Primitive(primitive, item))
                return false;
        return true;
    }

    bool ArrayRecord(std::uint8_t type, int depth, Item& out) {
        std::int32_t id = 0, length = 0;
        if (!I32(id))
            return false;
        Record record;
        record.isArray = true;
        if (type == kArraySinglePrimitive) {
            std::uint8_t primitive = 0;
            if (!I32(length) || !U8(primitive))
                return false;
            if (length < 0)
                return Fail("a negative length");
            // A size of 0 would make the check in PrimitiveElements pass for any length, so
            // unknown types must be stopped first.
            if (PrimitiveSize(primitive) == 0)
                return Fail("an unknown primitive type");
            if (!PrimitiveElements(static_cast<std::size_t>(length), primitive, record))
                return false;
        } else if (type == kArraySingleObject || type == kArraySingleString) {
            if (!Count(length, 1) || !Elements(static_cast<std::size_t>(length), depth, record))
                return false;
        } else {
            std::uint8_t shape = 0;
            std::int32_t rank = 0;
            if (!U8(shape) || !I32(rank))
                return false;
            if (shape > 5)
                return Fail("an unknown array shape");
            if (rank != 1)
                return Fail("an array of more than one dimension");
            if (!I32(length))
                return false;
            if (length < 0)
                return Fail("a negative length");
            std::int32_t lowerBound = 0;
            // Shapes 3 to 5 carry a lower bound. It is read to stay in step but not kept, so items
            // count from 0.
            if (shape >= 3 && !I32(lowerBound))
                return false;
            std::uint8_t kind = 0, primitive = 0;
            if (!U8(kind) || !TypeExtra(kind, primitive))
                return false;
            const bool ok = kind == kTypePrimitive
                                ? PrimitiveElements(static_cast<std::size_t>(length), primitive, record)
                            : static_cast<std::size_t>(length) <= Left()
                                ? Elements(static_cast<std::size_t>(length), depth, record)
                                : Fail("a length larger than the data");
            if (!ok)
                return false;
        }
        return Keep(id, std::move(record), out);
    }

    // One record of a known type code in a member or element place.
    bool RecordOfType(std::uint8_t type, int depth, Item& out) {
        if (depth > kMaxDepth)
            return Fail("records nested too deeply");
        while (type == kLibrary) {  // a library may be named just before the record that first uses it
            std::int32_t library = 0;
            std::string name;
            if (!I32(library) || !Text(name) || !U8(type))
                return false;
        }
        switch (type) {
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return ClassRecord(type, depth, out);
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                return ArrayRecord(type, depth, out);
            case kObjectString: {
                std::int32_t id = 0;
                std::string text;
                if (!I32(id) || !Text(text))
                    return false;
                if (id != 0 && (g_.byId_.count(id) || g_.stringIds_.count(id)))
                    return Fail("two records with one id");
                out = {Item::Kind::String, static_cast<std::int64_t>(g_.strings_.size()), 0};
                if (id != 0)
                    g_.stringIds_.emplace(id, g_.strings_.size());
                g_.strings_.push_back(std::move(text));
                return true;
            }
            case kMemberPrimitiveTyped: {
                std::uint8_t primitive = 0;
                return U8(primitive) && Primitive(primitive, out);
            }
            case kMemberReference: {
                std::int32_t id = 0;
                if (!I32(id))
                    return false;
                // Left unresolved because the target may stand later in the stream; a reference to
                // nothing shows up only when Deref or Text is called.
                out = {Item::Kind::Reference, id, 0};
                return true;
            }
            case kObjectNull:
                out = {};
                return true;
            default:
                return Fail("an unexpected record");
        }
    }

    bool Next(int depth, Item& out) {
        std::uint8_t type = 0;
        return U8(type) && RecordOfType(type, depth, out);
    }

    bool Stream() {
        std::uint8_t type = 0;
        std::int32_t root = 0, header = 0, major = 0, minor = 0;
        if (!U8(type))
            return false;
        if (type != kHeader)
            return Fail("not a saved object graph");
        if (!I32(root) || !I32(header) || !I32(major) || !I32(minor))
            return false;
        if (major != 1 || minor != 0)
            return Fail("an unknown format version");
        g_.rootId_ = root;
        for (;;) {
            if (!U8(type))
                return false;
            if (type == kMessageEnd)
                break;
            // Handled here as well as in RecordOfType, because a library at this level may be
            // followed by the end mark, which RecordOfType refuses.
            if (type == kLibrary) {
                std::int32_t library = 0;
                std::string name;
                if (!I32(library) || !Text(name))
                    return false;
                continue;
            }
            if (type == kMemberReference || type == kObjectNull || type == kMemberPrimitiveTyped ||
                type == kNullMultiple || type == kNullMultiple256)
                return Fail("an unexpected record");
            // The item itself is not needed: the record or text is already in the graph's tables,
            // to be reached by id.
            Item item;
            if (!RecordOfType(type, 0, item))
                return false;
        }
        // Tested only now, since records may come in any order.
        if (!g_.Root())
            return Fail("the root record is missing");
        return true;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    Graph& g_;
    std::string error_;
    // Layouts by the id of the record that described them. Records share ownership, so the layouts
    // outlive the parser.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
};

// Arrays have no layout and so no members. The search runs in order, so the first of two equal
// names wins; the pointer leads into items and is valid as long as they are not changed.
const Item* Record::Member(std::string_view name) const {
    if (!info)
        return nullptr;
    for (std::size_t i = 0; i < info->memberNames.size() && i < items.size(); ++i)
        if (info->memberNames[i] == name)
            return &items[i];
    return nullptr;
}

// The old content is gone even if parsing fails, and a failed parse can leave part of the new one
// behind, so the result must be checked before use.
bool Graph::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    *this = Graph();
    return Parser(bytes, *this).Run(error);
}

const Record* Graph::Find(std::int64_t id) const {
    // Tested before the cast, which would otherwise turn 2^32 + 1 into id 1.
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    const auto found = byId_.find(static_cast<std::int32_t>(id));
    return found == byId_.end() ? nullptr : &records_[found->second];
}

const Record* Graph::Deref(const Item& item) const {
    // A negative index becomes huge in the unsigned cast and fails the same comparison.
    if (item.kind == Item::Kind::Record)
        return static_cast<std::size_t>(item.integer) < records_.size()
                   ? &records_[static_cast<std::size_t>(item.integer)]
                   : nullptr;
    if (item.kind == Item::Kind::Reference)
        return Find(item.integer);
    return nullptr;
}

// The view points into strings_ and lasts only as long as the graph is unchanged. A missing text
// and an empty one both give an empty view.
std::string_view Graph::Text(const Item& item) const {
    if (item.kind == Item::Kind::String && static_cast<std::size_t>(item.integer) < strings_.size())
        return strings_[static_cast<std::size_t>(item.integer)];
    if (item.kind == Item::Kind::Reference) {
        const auto found = stringIds_.find(static_cast<std::int32_t>(item.integer));
        if (found != stringIds_.end())
            return strings_[found->second];
    }
    return {};
}

}  // namespace Tarvik::ObjectGraph
