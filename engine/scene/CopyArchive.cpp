/*
 * Copies object state in memory: a writer turns the fields it is given into a tree of CopyValue
 * nodes, and a reader hands the same fields back out of such a tree. Both keep a stack whose top
 * is the object or array now open; Begin calls push a level and End calls pop it, so the two must
 * pair up. Object references are stored with their original ids and translated by the remap table
 * on reading. Assets travel as keys into a shared CopyAssets list, so that list has to reach the
 * reader with its order intact.
 */
#include "engine/scene/CopyArchive.h"

#include "engine/assets/Asset.h"
#include "engine/platform/Log.h"

#include <charconv>

namespace Engine::Detail {
namespace {

// Marks the addresses made by AddressOf; what follows the prefix is an index into the asset list,
// which ResolveAsset parses back.
constexpr std::string_view kAssetKeyPrefix = "copy-asset:";

CopyValue Scalar(CopyValue::Kind kind) {
    CopyValue v;
    v.kind = kind;
    return v;
}

}  // namespace

// Writing.

CopyValue& CopyWriter::Put(std::string_view key, CopyValue value) {
    CopyValue& top = *stack_.back();
    // Array elements have no names: the key is ignored and order alone identifies them.
    if (top.kind == CopyValue::Kind::Array)
        return top.elements.emplace_back(std::move(value));
    // Writing a key twice replaces the first value in place, so an object never holds two members
    // with one name.
    for (auto& [name, member] : top.members) {
        if (name == key)
            return member = std::move(value);
    }
    return top.members.emplace_back(std::string(key), std::move(value)).second;
}

bool CopyWriter::Io(std::string_view key, bool& v) {
    Put(key, Scalar(CopyValue::Kind::Bool)).boolean = v;
    return true;
}
bool CopyWriter::Io(std::string_view key, std::int64_t& v) {
    Put(key, Scalar(CopyValue::Kind::Int)).integer = v;
    return true;
}
bool CopyWriter::Io(std::string_view key, std::uint64_t& v) {
    Put(key, Scalar(CopyValue::Kind::UInt)).unsignedInteger = v;
    return true;
}
bool CopyWriter::Io(std::string_view key, double& v) {
    Put(key, Scalar(CopyValue::Kind::Double)).real = v;
    return true;
}
bool CopyWriter::Io(std::string_view key, float& v) {
    Put(key, Scalar(CopyValue::Kind::Float)).single = v;
    return true;
}
bool CopyWriter::Io(std::string_view key, std::string& v) {
    Put(key, Scalar(CopyValue::Kind::String)).text = v;
    return true;
}

bool CopyWriter::BeginObject(std::string_view key) {
    // Only the parent's list grows while a child is open, so the pointers on the stack stay valid.
    stack_.push_back(&Put(key, Scalar(CopyValue::Kind::Object)));
    return true;
}

void CopyWriter::EndObject() {
    // The bottom entry is the root and is never popped, so Put can rely on stack_.back() even
    // after an unmatched End call.
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool CopyWriter::BeginArray(std::string_view key, std::size_t& size) {
    CopyValue& array = Put(key, Scalar(CopyValue::Kind::Array));
    // Only reserves room; the array's real length is the number of values put into it afterwards.
    array.elements.reserve(size);
    stack_.push_back(&array);
    return true;
}

void CopyWriter::EndArray() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool CopyWriter::IoObject(std::string_view key, ObjectId& id) {
    Put(key, Scalar(CopyValue::Kind::ObjectRef)).object = id;
    return true;
}

bool CopyWriter::IoAssetAddress(std::string_view key, std::string& address) {
    Put(key, Scalar(CopyValue::Kind::AssetRef)).text = address;
    return true;
}

std::string CopyWriter::AddressOf(const Asset& asset) const {
    // Hands out a key to the very asset, so the copy shares it even when it has no address (an inline one).
    std::shared_ptr<Asset> shared = std::const_pointer_cast<Asset>(asset.weak_from_this().lock());
    // The lock yields null when no shared_ptr owns the asset. The key then ends in "none", which
    // does not parse as an index, so ResolveAsset returns null for it.
    if (!shared) {
        Log::Error("Copying: asset '{0}' is not held by a shared pointer and cannot be shared", asset.Name());
        return std::string(kAssetKeyPrefix) + "none";
    }
    // The list's shared_ptr keeps the asset alive until the copy is read. The index is its
    // position: the third asset pushed gets "copy-asset:2". An asset referenced twice gets two
    // entries, both to the same instance.
    assets_.assets.push_back(std::move(shared));
    return std::string(kAssetKeyPrefix) + std::to_string(assets_.assets.size() - 1);
}

void CopyWriter::Fail(std::string_view key, std::string_view message) {
    failed_ = true;
    Log::Error("Copying: {0}: {1}", key, message);
}

// Reading.

CopyReader::CopyReader(const CopyValue& root, const std::map<ObjectId, ObjectId>& remap,
                       const CopyAssets& assets, std::string what)
    : remap_(remap), assets_(assets), what_(std::move(what)) {
    // Levels point into the tree rather than copying it, so the root must outlive the reader and
    // stay unchanged.
    stack_.push_back({&root});
}

// Finds the value the next read would get, without consuming it. In an array that is the element
// at the cursor, or null past the end; in an object the key is looked up by name, so fields may be
// read in another order than they were written.
const CopyValue* CopyReader::Peek(std::string_view key) const {
    const Level& top = stack_.back();
    if (top.node->kind == CopyValue::Kind::Array) {
        return top.next < top.node->elements.size() ? &top.node->elements[top.next] : nullptr;
    }
    if (top.node->kind != CopyValue::Kind::Object)
        return nullptr;
    for (const auto& [name, member] : top.node->members) {
        if (name == key)
            return &member;
    }
    return nullptr;
}

const CopyValue* CopyReader::Take(std::string_view key) {
    const CopyValue* v = Peek(key);
    Level& top = stack_.back();
    // Only arrays have a cursor to move; an object's member can be read again.
    if (v != nullptr && top.node->kind == CopyValue::Kind::Array)
        top.next++;
    return v;
}

// Accepts any numeric kind and casts it, so a stored Int 3 reads into a float as 3.0, and a Double
// 2.7 into an integer as 2. A missing value returns false and leaves `out` alone; a value of
// another kind also records a failure and is not consumed.
template <class T>
bool CopyReader::Number(std::string_view key, T& out) {
    const CopyValue* v = Peek(key);
    if (v == nullptr)
        return false;
    switch (v->kind) {
        case CopyValue::Kind::Int:
            out = static_cast<T>(v->integer);
            break;
        case CopyValue::Kind::UInt:
            out = static_cast<T>(v->unsignedInteger);
            break;
        case CopyValue::Kind::Double:
            out = static_cast<T>(v->real);
            break;
        case CopyValue::Kind::Float:
            out = static_cast<T>(v->single);
            break;
        default:
            Fail(key, "not a number");
            return false;
    }
    Take(key);
    return true;
}

bool CopyReader::Io(std::string_view key, bool& v) {
    const CopyValue* value = Peek(key);
    if (value == nullptr)
        return false;
    if (value->kind != CopyValue::Kind::Bool) {
        Fail(key, "not a bool");
        return false;
    }
    v = Take(key)->boolean;
    return true;
}
bool CopyReader::Io(std::string_view key, std::int64_t& v) {
    return Number(key, v);
}
bool CopyReader::Io(std::string_view key, std::uint64_t& v) {
    return Number(key, v);
}
bool CopyReader::Io(std::string_view key, double& v) {
    return Number(key, v);
}
bool CopyReader::Io(std::string_view key, float& v) {
    return Number(key, v);
}
bool CopyReader::Io(std::string_view key, std::string& v) {
    const CopyValue* value = Peek(key);
    if (value == nullptr)
        return false;
    if (value->kind != CopyValue::Kind::String) {
        Fail(key, "not a string");
        return false;
    }
    v = Take(key)->text;
    return true;
}

bool CopyReader::BeginObject(std::string_view key) {
    const CopyValue* value = Peek(key);
    // A missing value or another kind is refused without a failure, and no level is opened.
    // EndObject must then not be called, since it would close the parent.
    if (value == nullptr || value->kind != CopyValue::Kind::Object)
        return false;
    // Take moves the parent's cursor before the child is pushed, so after EndObject an enclosing
    // array continues with the next element.
    stack_.push_back({Take(key)});
    return true;
}

void CopyReader::EndObject() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool CopyReader::BeginArray(std::string_view key, std::size_t& size) {
    const CopyValue* value = Peek(key);
    if (value == nullptr)
        return false;
    if (value->kind != CopyValue::Kind::Array) {
        Fail(key, "not an array");
        return false;
    }
    stack_.push_back({Take(key)});
    // `value` points into the tree, not the stack, so it is still good after the push.
    size = value->elements.size();
    return true;
}

void CopyReader::EndArray() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool CopyReader::IsArray(std::string_view key) const {
    const CopyValue* value = Peek(key);
    return value != nullptr && value->kind == CopyValue::Kind::Array;
}

bool CopyReader::IoObject(std::string_view key, ObjectId& id) {
    const CopyValue* value = Peek(key);
    if (value == nullptr || value->kind != CopyValue::Kind::ObjectRef)
        return false;
    Take(key);
    auto it = remap_.find(value->object);
    // With a remap of 5 to 12, a stored 5 becomes 12, while a stored 9 that has no entry keeps
    // pointing at the original object 9.
    id = it != remap_.end() ? it->second : value->object;  // inside the copied tree: the copy
    return true;
}

bool CopyReader::IoAssetAddress(std::string_view key, std::string& address) {
    const CopyValue* value = Peek(key);
    if (value == nullptr || value->kind != CopyValue::Kind::AssetRef)
        return false;
    address = Take(key)->text;
    return true;
}

std::shared_ptr<Asset> CopyReader::ResolveAsset(const std::string& address, std::string_view) {
    if (address.rfind(kAssetKeyPrefix, 0) != 0)
        return nullptr;
    std::size_t index = 0;
    const char* first = address.data() + kAssetKeyPrefix.size();
    const char* last = address.data() + address.size();
    auto [end, error] = std::from_chars(first, last, index);
    // The whole remainder must be a number within the list: "copy-asset:2x" is rejected, and so is
    // "copy-asset:2" when only two assets were stored.
    if (error != std::errc() || end != last || index >= assets_.assets.size())
        return nullptr;
    return assets_.assets[index];
}

void CopyReader::Fail(std::string_view key, std::string_view message) {
    // Reading carries on after a failure; the flag stays set and the log names what was being
    // copied.
    failed_ = true;
    Log::Error("Copying {0}: {1}: {2}", what_, key, message);
}

}  // namespace Engine::Detail
