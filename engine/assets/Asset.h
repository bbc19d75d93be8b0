#pragma once
// Content assets: read-only data loaded by address and shared by everyone who uses them. A JSON asset file
// names its type and holds the type's fields:
//     { "type": "WheelsList", "Wheels": ["Assets/.../Rim_Spoke.asset"] }
// A "template" member names another asset file whose members this one overrides (objects merge key by
// key, everything else is replaced). Unknown members are errors that name the file and the key.

#include "engine/storage/Archive.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    virtual ~Asset() = default;

    // The file name without its extension, or the "name" member of an inline asset.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The address it was loaded from; empty for an asset written inline in another.
    const std::string& Address() const { return address_; }

    virtual std::string_view AssetTypeName() const = 0;
    virtual void Serialize(Archive& ar) { (void)ar; }
    // Runs once the fields have been read (and every referenced asset has loaded).
    virtual void OnLoaded() {}

private:
    friend class Assets;
    friend class AssetLoading;
    std::string name_;
    std::string address_;
};

// A loaded text file (the text table, a centre line).
class TextAsset final : public Asset {
public:
    static constexpr std::string_view StaticTypeName = "TextAsset";
    std::string_view AssetTypeName() const override { return StaticTypeName; }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace Engine

// In the class body of a JSON asset type.
#define ENGINE_ASSET(Type)                                    \
public:                                                       \
    static constexpr std::string_view StaticTypeName = #Type; \
    std::string_view AssetTypeName() const override {         \
        return StaticTypeName;                                \
    }                                                         \
    void Serialize(::Engine::Archive& ar) override {          \
        ::Engine::SerializeFields(ar, *this);                 \
    }                                                         \
                                                              \
private:

// For an abstract base that is only ever a field's declared type.
#define ENGINE_ABSTRACT_ASSET(Type)                           \
public:                                                       \
    static constexpr std::string_view StaticTypeName = #Type; \
                                                              \
private:
