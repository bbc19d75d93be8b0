#pragma once
// An in-memory archive for copying objects: one writer records a component's fields as a tree of values,
// one reader plays them into the copy. Object references found in the remap table go to the copies, others
// stay; asset references carry the same shared asset over (through a side table, not by address).

#include "engine/storage/Archive.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Detail {

struct CopyValue {
    enum class Kind { Bool, Int, UInt, Double, Float, String, Object, Array, ObjectRef, AssetRef };
    Kind kind = Kind::Object;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    float single = 0;
    std::string text;  // a string, or the side-table key of an asset
    ObjectId object;
    std::vector<std::pair<std::string, CopyValue>> members;
    std::vector<CopyValue> elements;
};

// Shared by the writer and reader of one copy: the assets met while writing.
struct CopyAssets {
    std::vector<std::shared_ptr<Asset>> assets;
};

class CopyWriter final : public Archive {
public:
    explicit CopyWriter(CopyAssets& assets) : assets_(assets) { stack_.push_back(&root_); }
    CopyValue& Root() { return root_; }

    bool IsLoading() const override { return false; }
    bool Io(std::string_view key, bool& v) override;
    bool Io(std::string_view key, std::int64_t& v) override;
    bool Io(std::string_view key, std::uint64_t& v) override;
    bool Io(std::string_view key, double& v) override;
    bool Io(std::string_view key, float& v) override;
    bool Io(std::string_view key, std::string& v) override;
    bool BeginObject(std::string_view key) override;
    void EndObject() override;
    bool BeginArray(std::string_view key, std::size_t& size) override;
    void EndArray() override;
    bool Has(std::string_view) const override { return true; }
    bool IoObject(std::string_view key, ObjectId& id) override;
    bool IoAssetAddress(std::string_view key, std::string& address) override;
    std::shared_ptr<Asset> ResolveAsset(const std::string&, std::string_view) override { return nullptr; }
    std::string AddressOf(const Asset& asset) const override;
    void Fail(std::string_view key, std::string_view message) override;
    bool Failed() const override { return failed_; }

private:
    CopyValue& Put(std::string_view key, CopyValue value);

    CopyAssets& assets_;
    CopyValue root_;
    std::vector<CopyValue*> stack_;
    bool failed_ = false;
};

class CopyReader final : public Archive {
public:
    CopyReader(const CopyValue& root, const std::map<ObjectId, ObjectId>& remap, const CopyAssets& assets,
               std::string what);

    bool IsLoading() const override { return true; }
    bool Io(std::string_view key, bool& v) override;
    bool Io(std::string_view key, std::int64_t& v) override;
    bool Io(std::string_view key, std::uint64_t& v) override;
    bool Io(std::string_view key, double& v) override;
    bool Io(std::string_view key, float& v) override;
    bool Io(std::string_view key, std::string& v) override;
    bool BeginObject(std::string_view key) override;
    void EndObject() override;
    bool BeginArray(std::string_view key, std::size_t& size) override;
    void EndArray() override;
    bool Has(std::string_view key) const override { return Peek(key) != nullptr; }
    bool IsArray(std::string_view key) const override;
    bool IoObject(std::string_view key, ObjectId& id) override;
    bool IoAssetAddress(std::string_view key, std::string& address) override;
    std::shared_ptr<Asset> ResolveAsset(const std::string& address, std::string_view expectedType) override;
    std::string AddressOf(const Asset&) const override { return {}; }
    void Fail(std::string_view key, std::string_view message) override;
    bool Failed() const override { return failed_; }

private:
    struct Level {
        const CopyValue* node;
        std::size_t next = 0;  // the next element, inside an array
    };
    const CopyValue* Peek(std::string_view key) const;
    const CopyValue* Take(std::string_view key);
    template <class T>
    bool Number(std::string_view key, T& v);

    const std::map<ObjectId, ObjectId>& remap_;
    const CopyAssets& assets_;
    std::string what_;
    std::vector<Level> stack_;
    bool failed_ = false;
};

}  // namespace Engine::Detail
