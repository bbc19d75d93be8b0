#pragma once
// Fields are declared once per type, as a member template that names each field:
//
//     struct WheelSpring {
//         float spring = 0;  // N/m
//         float damper = 0;  // N·s/m
//         template <class F> void Fields(F& f) {
//             f("spring", spring);
//             f("damper", damper);
//         }
//     };
//
// That one list drives loading and saving (through an Archive: JSON content, save records) and copying of
// templates with inner references remapped. A derived type calls Base::Fields(f) first.
//
// Supported field types: bool, integers, float, double, std::string, enums (as integers), std::vector,
// std::array, std::optional (absent when empty), nested types with Fields, Engine math types, object
// handles (Handle<T>), and shared pointers to content assets (by address, or inline).

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Asset;

// Used by readers to resolve asset references met inside a document (the asset loader is one).
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual std::shared_ptr<Asset> Resolve(const std::string& address, std::string_view expectedType,
                                           std::string& error) = 0;
};

// The reading or writing side of one document. Keys name members of the current object; inside an array the
// key is ignored and elements are visited in order. On loading, each call returns false when the member is
// absent (the field keeps its value); a member of the wrong kind is reported through Fail.
class Archive {
public:
    virtual ~Archive() = default;
    virtual bool IsLoading() const = 0;

    virtual bool Io(std::string_view key, bool& v) = 0;
    virtual bool Io(std::string_view key, std::int64_t& v) = 0;
    virtual bool Io(std::string_view key, std::uint64_t& v) = 0;
    virtual bool Io(std::string_view key, double& v) = 0;
    virtual bool Io(std::string_view key,
                    float& v) = 0;  // written as the shortest text that reads back exact
    virtual bool Io(std::string_view key, std::string& v) = 0;

    virtual bool BeginObject(std::string_view key) = 0;
    virtual void EndObject() = 0;
    // Saving: `size` is the element count. Loading: `size` receives it.
    virtual bool BeginArray(std::string_view key, std::size_t& size) = 0;
    virtual void EndArray() = 0;
    // Whether the current object has the member (loading); always true when saving.
    virtual bool Has(std::string_view key) const = 0;
    // Loading: whether the member is an array (lets a field accept two spellings, as curves do).
    virtual bool IsArray(std::string_view key) const {
        (void)key;
        return false;
    }

    // Object references: an id while copying, a path inside the document when reading or writing files.
    virtual bool IoObject(std::string_view key, ObjectId& id) = 0;
    // The same with the field's declared type: `isType` tells whether an object is what the field holds, so
    // that a document path naming a GameObject can give that object's component of the type.
    virtual bool IoObjectOf(std::string_view key, ObjectId& id, bool (*isType)(const Object&)) {
        (void)isType;
        return IoObject(key, id);
    }
    // Asset references: the address when the member is a string. An inline object makes BeginObject succeed
    // and the asset is read in place (see Serialize for shared_ptr below).
    virtual bool IoAssetAddress(std::string_view key, std::string& address) = 0;
    virtual std::shared_ptr<Asset> ResolveAsset(const std::string& address,
                                                std::string_view expectedType) = 0;
    // Writing: the address of a referenced asset, or empty when it has none (then it is written inline).
    virtual std::string AddressOf(const Asset& asset) const = 0;

    // Reports a fault of the document: "file: path.to.key: message". Loading goes on; Failed() tells.
    virtual void Fail(std::string_view key, std::string_view message) = 0;
    virtual bool Failed() const = 0;

    // Loading: counts every member of the current object as read, so that a fault already reported for the
    // object does not come back as a list of unknown keys.
    virtual void SkipRemaining() {}
    // The name an inline asset at `key` gets when it has no "name" member: "<document asset>.<key path>".
    virtual std::string InlineAssetName(std::string_view key) const { return std::string(key); }
};

template <class T>
void Serialize(Archive& ar, std::string_view key, T& value);

namespace Detail {

template <class T>
concept HasFields = requires(T& t, int& visitor) {
    t.template Fields<int>(visitor);
}
|| requires(T& t) {
    {t.TypeName()};
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
bool IsObjectOf(const Object& object) {
    if constexpr (std::is_same_v<T, Object>) {
        (void)object;
        return true;
    } else {
        return dynamic_cast<const T*>(&object) != nullptr;
    }
}
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Forwards f("key", field) to Serialize.
struct ArchiveVisitor {
    Archive& ar;
    template <class T>
    void operator()(std::string_view key, T& value) {
        Serialize(ar, key, value);
    }
};

// Reads or writes an asset in place (implemented with the asset registry).
std::shared_ptr<Asset> ReadInlineAsset(Archive& ar, std::string_view key, std::string_view expectedType);
void WriteInlineAsset(Archive& ar, std::string_view key, Asset& asset);
std::string_view AssetTypeName(const Asset& asset);

}  // namespace Detail

// Serialises the fields of a record (inside the current object).
template <class T>
void SerializeFields(Archive& ar, T& value) {
    Detail::ArchiveVisitor v{ar};
    value.Fields(v);
}

namespace Detail {

// Reads or writes an integer of any width through the archive's 64-bit numbers. True when a value in the
// range of I was read (loading) or when it was written; a value out of range is reported and not stored.
template <class I>
bool IoInteger(Archive& ar, std::string_view key, I& value) {
    if constexpr (std::is_signed_v<I>) {
        std::int64_t raw = value;
        if (!ar.Io(key, raw))
            return false;
        if (raw < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            raw > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
            ar.Fail(key, "number out of range");
            return false;
        }
        value = static_cast<I>(raw);
    } else {
        std::uint64_t raw = value;
        if (!ar.Io(key, raw))
            return false;
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            ar.Fail(key, "number out of range");
            return false;
        }
        value = static_cast<I>(raw);
    }
    return true;
}

}  // namespace Detail

template <class T>
void Serialize(Archive& ar, std::string_view key, T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, std::string> || std::is_same_v<U, double> ||
                  std::is_same_v<U, float>) {
        ar.Io(key, value);
    } else if constexpr (std::is_enum_v<U>) {
        // Enums are stored as their integer value, checked against the width of the underlying type.
        auto raw = static_cast<std::underlying_type_t<U>>(value);
        if (Detail::IoInteger(ar, key, raw))
            value = static_cast<U>(raw);
    } else if constexpr (std::is_integral_v<U>) {
        Detail::IoInteger(ar, key, value);
    } else if constexpr (std::is_same_v<U, std::vector<bool>>) {
        std::size_t size = value.size();
        if (!ar.BeginArray(key, size))
            return;
        if (ar.IsLoading())
            value.assign(size, false);
        for (std::size_t i = 0; i < size; ++i) {
            bool element = value[i];
            ar.Io("", element);
            value[i] = element;
        }
        ar.EndArray();
    } else if constexpr (Detail::IsVector<U>::value) {
        std::size_t size = value.size();
        if (!ar.BeginArray(key, size))
            return;
        if (ar.IsLoading()) {
            // Fresh elements: nothing of the old list survives into the one read.
            value.clear();
            value.resize(size);
        }
        for (auto& element : value)
            Serialize(ar, "", element);
        ar.EndArray();
    } else if constexpr (Detail::IsStdArray<U>::value) {
        std::size_t size = value.size();
        if (!ar.BeginArray(key, size))
            return;
        if (ar.IsLoading() && size != value.size()) {
            ar.EndArray();
            ar.Fail(key, "expected " + std::to_string(value.size()) + " elements");
            return;
        }
        for (auto& element : value)
            Serialize(ar, "", element);
        ar.EndArray();
    } else if constexpr (Detail::IsOptional<U>::value) {
        if (ar.IsLoading()) {
            if (!ar.Has(key))
                return;
            if (!value)
                value.emplace();
            Serialize(ar, key, *value);
        } else if (value) {
            Serialize(ar, key, *value);
        }
    } else if constexpr (Detail::IsHandle<U>::value) {
        ObjectId id = value.Id();
        if (ar.IoObjectOf(key, id, &Detail::IsObjectOf<typename Detail::IsHandle<U>::Target>))
            value = U::FromId(id);
    } else if constexpr (Detail::IsSharedPtr<U>::value) {
        using A = typename U::element_type;
        static_assert(std::is_base_of_v<Asset, A>, "shared pointers in fields are asset references");
        if (ar.IsLoading()) {
            std::string address;
            std::shared_ptr<Asset> asset;
            if (ar.IoAssetAddress(key, address)) {
                asset = address.empty() ? nullptr : ar.ResolveAsset(address, A::StaticTypeName);
            } else if (ar.Has(key)) {
                asset = Detail::ReadInlineAsset(ar, key, A::StaticTypeName);
            } else {
                return;
            }
            auto typed = std::dynamic_pointer_cast<A>(asset);
            if (asset && !typed)
                ar.Fail(key, "asset of the wrong type");
            value = typed;
        } else {
            std::string address = value ? ar.AddressOf(*value) : std::string();
            if (value && address.empty()) {
                Detail::WriteInlineAsset(ar, key, *value);
            } else {
                ar.IoAssetAddress(key, address);
            }
        }
    } else if constexpr (std::is_same_v<U, Vector2>) {
        std::array<float, 2> a{value.x, value.y};
        Serialize(ar, key, a);
        value = {a[0], a[1]};
    } else if constexpr (std::is_same_v<U, Vector3>) {
        std::array<float, 3> a{value.x, value.y, value.z};
        Serialize(ar, key, a);
        value = {a[0], a[1], a[2]};
    } else if constexpr (std::is_same_v<U, Quaternion>) {
        // Content writes rotations as Euler degrees [pitch, yaw, roll]; four numbers are a quaternion.
        if (ar.IsLoading()) {
            // Asked before reading: inside a list the key names the element about to be read.
            const bool list = ar.IsArray(key);
            std::vector<float> a;
            Serialize(ar, key, a);
            if (a.size() == 3) {
                value = Quaternion::Euler(a[0], a[1], a[2]);
            } else if (a.size() == 4) {
                value = Quaternion(a[0], a[1], a[2], a[3]);
            } else if (list) {  // another kind of member has been reported already
                ar.Fail(key, "a rotation is three Euler angles or four quaternion numbers");
            }
        } else {
            std::array<float, 4> a{value.x, value.y, value.z, value.w};
            Serialize(ar, key, a);
        }
    } else if constexpr (std::is_same_v<U, AnimationCurve>) {
        // Content may write a piecewise-linear curve as [[time, value], ...]; otherwise {"keys": [...]}.
        std::size_t size = 0;
        if (ar.IsLoading() && ar.IsArray(key) && ar.BeginArray(key, size)) {
            std::vector<std::pair<float, float>> points(size);
            for (auto& point : points) {
                std::array<float, 2> pair{};
                Serialize(ar, "", pair);
                point = {pair[0], pair[1]};
            }
            ar.EndArray();
            value = AnimationCurve::Linear(std::move(points));
        } else if (ar.BeginObject(key)) {
            SerializeFields(ar, value);
            ar.EndObject();
        }
    } else if constexpr (std::is_same_v<U, Color>) {
        std::vector<float> a{value.r, value.g, value.b, value.a};
        const bool list = ar.IsLoading() && ar.IsArray(key);
        Serialize(ar, key, a);
        if (a.size() == 3 || a.size() == 4) {
            // Unchanged when the member is absent or of another kind (that is reported already).
            value = Color(a[0], a[1], a[2], a.size() == 4 ? a[3] : 1.0f);
        } else if (list) {
            ar.Fail(key, "a colour is three or four numbers");
        }
    } else {
        // A record with a Fields list.
        if (!ar.BeginObject(key))
            return;
        SerializeFields(ar, value);
        ar.EndObject();
    }
}

}  // namespace Engine
