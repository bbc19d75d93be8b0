#pragma once
// The binary object-graph form of saved records (the replay file): a stream of records, each a class
// instance with named members, an array, a string or a library name, ending with an end-of-message record.
//
// Writing builds the whole graph as a tree of `ObjectGraph::Object`s: value records (structs) are written
// inline where they are used, class records and arrays are referenced and follow later in the stream, and the
// second and later instances of a class reuse the first one's member list.
//
// Reading parses any well-formed stream into a flat table of records without knowing the types; the
// caller then walks it by member name. Every length and count is checked against the bytes that remain
// before anything is allocated, nesting is bounded, and a damaged stream is refused with a message, so
// foreign or hostile bytes cost at most a few times their own size.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tarvik::ObjectGraph {

// ---------------------------------------------------------------- writing

struct Object;

struct Value {
    enum class Kind : std::uint8_t {
        Null,
        Single,
        Int32,
        Boolean,
        Struct,
        Class,
        SingleArray,
        StructArray,
        ClassArray
    };
    Kind kind = Kind::Null;
    float single = 0;
    std::int32_t int32 = 0;
    bool boolean = false;
    std::shared_ptr<Object> object;                 // Struct, Class
    std::vector<float> singles;                     // SingleArray
    std::string elementType;                        // StructArray, ClassArray
    std::vector<std::shared_ptr<Object>> elements;  // StructArray, ClassArray

    static Value Of(float v);
    static Value Of(std::int32_t v);
    static Value Of(bool v);
    static Value Struct(std::shared_ptr<Object> o);
    static Value Class(std::shared_ptr<Object> o);
    static Value Singles(std::vector<float> v);
    static Value Structs(std::string elementType, std::vector<std::shared_ptr<Object>> v);
    static Value Classes(std::string elementType, std::vector<std::shared_ptr<Object>> v);
};

struct Object {
    std::string typeName;
    bool system = false;  // a type of the platform's own library, written without a library id
    std::vector<std::pair<std::string, Value>> members;

    explicit Object(std::string type, bool isSystem = false) : typeName(std::move(type)), system(isSystem) {}
    Object& Add(std::string name, Value value) {
        members.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

// The stream for a root class record; `library` names the library of the non-system types. Every instance
// of one type must have the same members in the same order.
std::vector<std::uint8_t> Write(const Object& root, std::string_view library);

// ---------------------------------------------------------------- reading

struct Item {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Float, String, Reference, Record };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;  // Boolean, Integer; the id of a Reference; the index of a Record or String
    double number = 0;         // Float (single and double precision alike)

    bool IsNumber() const { return kind == Kind::Float || kind == Kind::Integer; }
    double AsNumber() const { return kind == Kind::Float ? number : static_cast<double>(integer); }
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<std::uint8_t> memberKinds;  // the stream's member type codes, one per member
    std::vector<std::uint8_t> primitives;   // the primitive type per member (0 where none)
};

struct Record {
    std::shared_ptr<const ClassInfo> info;  // classes only
    bool isArray = false;
    std::vector<Item> items;  // member values in member order, or array elements

    std::string_view TypeName() const { return info ? std::string_view(info->name) : std::string_view(); }
    // The value of the member of that name; none when the record has no such member.
    const Item* Member(std::string_view name) const;
};

class Graph {
public:
    // Parses a whole stream. False, with the reason in `error`, for anything that is not a complete,
    // well-formed stream.
    bool Parse(std::span<const std::uint8_t> bytes, std::string& error);

    const Record* Root() const { return Find(rootId_); }
    // The record an item stands for (inline or referenced); none for any other item or a missing id.
    const Record* Deref(const Item& item) const;
    // The text of a String item; empty otherwise.
    std::string_view Text(const Item& item) const;
    std::size_t RecordCount() const { return records_.size(); }

private:
    friend class Parser;
    const Record* Find(std::int64_t id) const;

    std::vector<Record> records_;
    std::vector<std::string> strings_;
    std::unordered_map<std::int32_t, std::size_t> byId_;       // object id to record
    std::unordered_map<std::int32_t, std::size_t> stringIds_;  // object id to string
    std::int32_t rootId_ = 0;
};

}  // namespace Tarvik::ObjectGraph
