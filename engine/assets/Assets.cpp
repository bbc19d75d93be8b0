/*
 * Loads assets by address and keeps one shared operation for each address in a process-wide
 * registry. Blocking and asynchronous loads both end in Perform, which has AssetLoading read the
 * file and then settles the operation. References met while reading come back through the resolver
 * into LoadAsset, so loads nest, and the registry's stack of open addresses is what detects
 * cycles. Results, failures included, stay cached until they are released or the cache is cleared.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetDocument.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/Text.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct Entry {
    Operation<std::shared_ptr<Asset>> op;
    // Stays 0 for an entry made by a blocking load, which is performed at once.
    std::int64_t requestFrame = 0;  // asynchronous loads run in a frame after this one
};

// The transparent comparator std::less<> lets the maps be searched with a string_view without
// building a string.
struct Registry {
    std::optional<fs::path> root;
    std::map<std::string, Assets::Factory, std::less<>> types;
    std::map<std::string, Assets::FileLoader, std::less<>> fileLoaders;
    std::map<std::string, Entry, std::less<>> cache;
    std::vector<std::string> loading;  // addresses being read, outermost first: a repeat is a cycle
};

// The error carries no address; ReadFile puts it in front.
std::shared_ptr<Asset> LoadTextFile(const fs::path& file, std::string& error) {
    auto text = Files::ReadAll(file, &error);
    if (!text)
        return nullptr;
    if (!Text::IsValidUtf8(*text)) {
        error = "not UTF-8 text";
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->SetText(std::move(*text));
    return asset;
}

// Built on first use, so types and loaders can be registered during static initialisation of other
// files, whatever the order.
Registry& TheRegistry() {
    static Registry registry = [] {
        Registry r;
        r.fileLoaders[".txt"] = LoadTextFile;
        r.fileLoaders[".tsv"] = LoadTextFile;
        return r;
    }();
    return registry;
}

// Hands references inside a document to LoadAsset, so nested assets get the same cache and cycle
// check as top-level ones.
class LoaderResolver final : public AssetResolver {
public:
    std::shared_ptr<Asset> Resolve(const std::string& address, std::string_view expectedType,
                                   std::string& error) override {
        return Assets::LoadAsset(address, expectedType, error);
    }
};

}  // namespace

// Reads asset files; a friend of Asset, so it sets names and addresses.
class AssetLoading {
public:
    // Refuses bad addresses, cycles and missing files before anything is opened. If a refers to b
    // and b to a, the second read of a reports "a -> b -> a". An exception skips the pop at the
    // end; Perform then restores the stack.
    static std::shared_ptr<Asset> Read(const std::string& address, std::string& error) {
        Registry& r = TheRegistry();
        if (!AssetDocument::IsAddress(address)) {
            error = address + ": not an address below the content folder";
            return nullptr;
        }
        if (std::find(r.loading.begin(), r.loading.end(), address) != r.loading.end()) {
            std::string chain;
            for (const auto& a : r.loading)
                chain += a + " -> ";
            error = address + ": assets reference each other in a cycle: " + chain + address;
            return nullptr;
        }
        const fs::path file = Assets::ContentRoot() / address;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            error = address + ": no such asset file";
            return nullptr;
        }
        r.loading.push_back(address);
        auto asset = ReadFile(address, file, error);
        r.loading.pop_back();
        return asset;
    }

private:
    static std::shared_ptr<Asset> ReadFile(const std::string& address, const fs::path& file,
                                           std::string& error) {
        Registry& r = TheRegistry();
        std::shared_ptr<Asset> asset;
        // The extension must match a registered one exactly; everything else is read as JSON.
        if (auto loader = r.fileLoaders.find(file.extension().string()); loader != r.fileLoaders.end()) {
            std::string why;
            asset = loader->second(file, why);
            if (!asset) {
                error = address + ": " + (why.empty() ? std::string("cannot be read") : why);
                return nullptr;
            }
            Name(*asset, file, address);
        } else {
            asset = ReadJson(address, file, error);
            if (!asset)
                return nullptr;
        }
        // The address is still on the loading stack here, so an OnLoaded that loads its own asset
        // is reported as a cycle.
        asset->OnLoaded();
        return asset;
    }

    static void Name(Asset& asset, const fs::path& file, const std::string& address) {
        asset.name_ = file.stem().string();
        asset.address_ = address;
    }

    // Makes the object from the document's "type" and lets it read its own fields. One recorded
    // error is enough to discard the whole asset, and only the first is reported.
    static std::shared_ptr<Asset> ReadJson(const std::string& address, const fs::path& file,
                                           std::string& error) {
        // The document with its templates applied, then read through the type's fields.
        auto text = AssetDocument::Compose(address, error);
        if (!text)
            return nullptr;
        Json::ReadOptions options;
        options.documentName = address;
        options.rejectUnknownKeys = true;
        options.assets = &Assets::Resolver();
        options.assetName = file.stem().string();
        std::string parseError;
        auto reader = Json::MakeReader(*text, options, parseError);
        if (!reader) {
            error = parseError;
            return nullptr;
        }
        std::string typeName;
        // Read ahead of the other fields, because it decides which class will read them.
        if (!reader->Io("type", typeName)) {
            error = address + ": type: missing (an asset file names its type)";
            return nullptr;
        }
        auto asset = Assets::CreateByType(typeName);
        if (!asset) {
            // An error the reader has already recorded takes precedence over the general message
            // about an unknown type.
            auto errors = Json::ReaderErrors(*reader);
            error =
                errors.empty() ? address + ": type: unknown asset type \"" + typeName + "\"" : errors.front();
            return nullptr;
        }
        // Set before Serialize, so the asset knows its name and address while its fields are read.
        Name(*asset, file, address);
        asset->Serialize(*reader);
        // Closed before the errors are collected, so that anything recorded on closing counts too.
        reader->EndObject();
        auto errors = Json::ReaderErrors(*reader);
        if (!errors.empty()) {
            error = errors.front();
            return nullptr;
        }
        return asset;
    }
};

namespace {

// Reads the address into its entry's operation, unless that has finished already.
void Perform(const std::string& address, Operation<std::shared_ptr<Asset>> op) {
    // Makes a second call for the same operation harmless, such as queued work that runs after a
    // blocking load has already finished it.
    if (op.IsDone())
        return;
    Registry& r = TheRegistry();
    // Taken before Read pushes the address; afterwards the stack would not tell an outer load from
    // a nested one. The depth serves to drop entries left behind by an exception.
    const bool outermost = r.loading.empty();
    const std::size_t depth = r.loading.size();
    std::string error;
    std::shared_ptr<Asset> asset;
    try {
        asset = AssetLoading::Read(address, error);
    } catch (const std::exception& e) {
        // Thrown by a type's own code (OnLoaded, say): the load fails like any other.
        r.loading.resize(depth);
        asset = nullptr;
        error = address + ": " + e.what();
    }
    if (asset) {
        op.Succeed(std::move(asset));
        return;
    }
    // A nested failure is part of the message of the asset that referenced it: one line per failed load.
    if (outermost)
        Log::Error("{}", error);
    op.Fail(std::move(error));
}

// Reposts itself until the frame count has passed the request: a load asked for in frame 10 and
// dispatched in frame 10 is queued again and performed in frame 11 at the earliest. The lambda
// holds its own copies of address and operation, so it still completes after the cache entry is
// released.
void PostAsyncLoad(const std::string& address, Operation<std::shared_ptr<Asset>> op,
                   std::int64_t requestFrame) {
    Detail::PostToMainThread([address, op, requestFrame] {
        if (op.IsDone())
            return;
        if (Time::FrameCount() <= requestFrame) {
            PostAsyncLoad(address, op, requestFrame);  // the dispatch of the asking frame: wait one more
            return;
        }
        Perform(address, op);
    });
}

}  // namespace

void Assets::SetContentRoot(fs::path root) {
    TheRegistry().root = std::move(root);
}

// The root is settled on first use, from the environment or else as "content" relative to the
// working directory. An empty variable counts as unset, and a later SetContentRoot still replaces
// the result.
const fs::path& Assets::ContentRoot() {
    Registry& r = TheRegistry();
    if (!r.root) {
        const char* fromEnvironment = std::getenv("VELMORA_CONTENT");
        r.root = fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment) : fs::path("content");
    }
    return *r.root;
}

// Registering a name again replaces the earlier factory; assets already made are unaffected.
void Assets::AddType(std::string_view typeName, Factory factory) {
    if (typeName.empty() || !factory) {
        Log::Error("Assets: a type needs a name and a factory");
        return;
    }
    TheRegistry().types[std::string(typeName)] = std::move(factory);
}

std::shared_ptr<Asset> Assets::CreateByType(std::string_view typeName) {
    Registry& r = TheRegistry();
    auto it = r.types.find(typeName);
    return it == r.types.end() ? nullptr : it->second();
}

void Assets::AddFileLoader(std::string_view extension, FileLoader loader) {
    if (extension.empty() || extension.front() != '.' || !loader) {
        Log::Error("Assets: a file loader needs an extension such as \".txt\" and a function");
        return;
    }
    TheRegistry().fileLoaders[std::string(extension)] = std::move(loader);
}

// Returns the cached result or reads the file now. A failed load is not retried: later calls get
// the stored error until the address is released.
std::shared_ptr<Asset> Assets::LoadAsset(const std::string& address, std::string_view expectedType,
                                         std::string& error) {
    (void)expectedType;  // the callers check the type of what they get
    Registry& r = TheRegistry();
    auto it = r.cache.find(address);
    if (it == r.cache.end()) {
        it = r.cache.emplace(address, Entry{Operation<std::shared_ptr<Asset>>::Create(), 0}).first;
    }
    // Copied: reading may add entries, which the map survives, but a release from OnLoaded must not pull the
    // operation away from under this call.
    auto op = it->second.op;
    // Without this check the inner call would settle the operation that the outer read is still
    // working on.
    if (!op.IsDone() && std::find(r.loading.begin(), r.loading.end(), address) != r.loading.end()) {
        // Referenced from inside its own read: a cycle, reported without touching the entry.
        return AssetLoading::Read(address, error);
    }
    Perform(address, op);  // a pending asynchronous load is finished now
    if (op.Succeeded()) {
        error.clear();
        return op.Result();
    }
    error = op.Error();
    return nullptr;
}

// Returns without reading the file. When the address is already cached, the caller gets the same
// operation, which may be done already.
Operation<std::shared_ptr<Asset>> Assets::LoadAssetAsync(const std::string& address,
                                                         std::string_view expectedType) {
    (void)expectedType;
    Registry& r = TheRegistry();
    if (auto it = r.cache.find(address); it != r.cache.end()) {
        // A load already asked for: shared. Posting again is harmless and revives one whose queued work
        // was dropped by a runtime reset.
        if (!it->second.op.IsDone())
            PostAsyncLoad(address, it->second.op, it->second.requestFrame);
        return it->second.op;
    }
    Entry entry{Operation<std::shared_ptr<Asset>>::Create(), Time::FrameCount()};
    r.cache.emplace(address, entry);
    PostAsyncLoad(address, entry.op, entry.requestFrame);
    return entry.op;
}

// The next load of this address reads the file again and makes a new object, even while others
// still hold the old one.
void Assets::ReleaseAddress(const std::string& address) {
    // A pending load still completes for the handles that hold it; it is only no longer shared.
    TheRegistry().cache.erase(address);
}

bool Assets::Exists(const std::string& address) {
    std::error_code ec;
    return AssetDocument::IsAddress(address) && fs::is_regular_file(ContentRoot() / address, ec);
}

// The name has no extension: "Fonts/Main" searches Resources/Fonts for files whose stem is "Main".
// With both Main.asset and Main.txt there, the sorted order picks Main.asset.
std::shared_ptr<Asset> Assets::LoadResourceAsset(std::string_view name, std::string_view expectedType,
                                                 std::string& error) {
    const fs::path wanted = fs::path("Resources") / std::string(name);
    const std::string stem = wanted.filename().string();
    std::vector<std::string> candidates;
    std::error_code ec;
    // Checking the joined path also covers absolute names, since joining with one discards
    // "Resources" and leaves a leading slash.
    if (!name.empty() && AssetDocument::IsAddress(wanted.string())) {
        // With the error code passed in, a missing folder yields an empty range instead of an
        // exception, and ends as "no such resource".
        for (const auto& entry : fs::directory_iterator(ContentRoot() / wanted.parent_path(), ec)) {
            if (entry.is_regular_file(ec) && entry.path().stem() == stem) {
                candidates.push_back((wanted.parent_path() / entry.path().filename()).string());
            }
        }
    }
    if (candidates.empty()) {
        error = wanted.string() + ": no such resource";
        Log::Error("{}", error);
        return nullptr;
    }
    std::sort(candidates.begin(), candidates.end());  // "the first file" is the same on every machine
    return LoadAsset(candidates.front(), expectedType, error);
}

AssetResolver& Assets::Resolver() {
    static LoaderResolver resolver;
    return resolver;
}

// The content root, types and file loaders stay registered. Handles keep their operations, so
// assets they hold live on.
void Assets::ClearCache() {
    Registry& r = TheRegistry();
    r.cache.clear();
    r.loading.clear();
}

}  // namespace Engine
