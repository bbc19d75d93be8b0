#pragma once
// The asset loader: load by address, asynchronously (completion in a later frame) or blocking, with shared
// handles that report valid, done and succeeded, and release. Loads of one address share one result; a
// failed load stays failed for its handle. Addresses are paths below the content folder.

#include "engine/assets/Asset.h"
#include "engine/scene/Operation.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(Operation<std::shared_ptr<Asset>> op, std::string address)
        : op_(std::move(op)), address_(std::move(address)) {}

    bool IsValid() const { return op_.IsValid(); }
    bool IsDone() const { return op_.IsDone(); }
    bool Succeeded() const { return op_.Succeeded() && Result() != nullptr; }
    std::shared_ptr<T> Result() const {
        return op_.Succeeded() ? std::dynamic_pointer_cast<T>(op_.Result()) : nullptr;
    }
    const std::string& Error() const { return op_.Error(); }
    const std::string& Address() const { return address_; }
    const Operation<std::shared_ptr<Asset>>& GetOperation() const { return op_; }
    void Invalidate() { op_ = {}; }

private:
    Operation<std::shared_ptr<Asset>> op_;
    std::string address_;
};

class Assets {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;
    // Reads a non-JSON file (by extension) into an asset.
    using FileLoader =
        std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;

    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();

    template <class T>
    static void RegisterType() {
        AddType(T::StaticTypeName, [] { return std::make_shared<T>(); });
    }
    static void AddType(std::string_view typeName, Factory factory);
    static std::shared_ptr<Asset> CreateByType(std::string_view typeName);
    static void AddFileLoader(std::string_view extension, FileLoader loader);

    // Blocking load; none with `error` naming file and key on failure. Cached by address.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& address, std::string* error = nullptr) {
        std::string e;
        auto asset = LoadAsset(address, T::StaticTypeName, e);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed)
            e = address + ": not a " + std::string(T::StaticTypeName);
        if (error)
            *error = e;
        return typed;
    }
    // Asynchronous load: the handle completes in a later frame.
    template <class T>
    static AssetHandle<T> LoadAsync(const std::string& address) {
        return AssetHandle<T>(LoadAssetAsync(address, T::StaticTypeName), address);
    }
    // Releases the load of a handle: the shared result stays alive with whoever still holds it.
    template <class T>
    static void Release(AssetHandle<T>& handle) {
        ReleaseAddress(handle.Address());
        handle.Invalidate();
    }

    static std::shared_ptr<Asset> LoadAsset(const std::string& address, std::string_view expectedType,
                                            std::string& error);
    static Operation<std::shared_ptr<Asset>> LoadAssetAsync(const std::string& address,
                                                            std::string_view expectedType);
    static void ReleaseAddress(const std::string& address);
    static bool Exists(const std::string& address);

    // Built-in resources by name: the first file "Resources/<name>.*" below the content root.
    template <class T>
    static std::shared_ptr<T> LoadResource(std::string_view name, std::string* error = nullptr) {
        std::string e;
        auto asset = LoadResourceAsset(name, T::StaticTypeName, e);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (error)
            *error = e;
        return typed;
    }
    static std::shared_ptr<Asset> LoadResourceAsset(std::string_view name, std::string_view expectedType,
                                                    std::string& error);

    static AssetResolver& Resolver();
    // Forgets every cached asset (tests).
    static void ClearCache();
};

}  // namespace Engine
