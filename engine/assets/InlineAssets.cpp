// Assets written in place inside another document: { "type": "...", "name": "...", ...fields }.
#include "engine/assets/Assets.h"

namespace Engine::Detail {

std::shared_ptr<Asset> ReadInlineAsset(Archive& ar, std::string_view key, std::string_view expectedType) {
    std::string name = ar.InlineAssetName(key);
    if (!ar.BeginObject(key))
        return nullptr;
    std::string typeName;
    const bool typed = ar.Io("type", typeName);
    ar.Io("name", name);
    std::shared_ptr<Asset> asset = Assets::CreateByType(typed ? std::string_view(typeName) : expectedType);
    if (!asset) {
        // An abstract declared type is not registered, so only a "type" member can say what to make.
        if (typed) {
            ar.Fail("type", "unknown asset type \"" + typeName + "\"");
        } else {
            ar.Fail("", "an inline " + std::string(expectedType) + " names its \"type\"");
        }
        ar.SkipRemaining();
        ar.EndObject();
        return nullptr;
    }
    asset->SetName(std::move(name));
    asset->Serialize(ar);
    ar.EndObject();
    if (!ar.Failed())
        asset->OnLoaded();
    return asset;
}

void WriteInlineAsset(Archive& ar, std::string_view key, Asset& asset) {
    if (!ar.BeginObject(key))
        return;
    std::string typeName(asset.AssetTypeName());
    ar.Io("type", typeName);
    if (!asset.Name().empty()) {
        std::string name = asset.Name();
        ar.Io("name", name);
    }
    asset.Serialize(ar);
    ar.EndObject();
}

std::string_view AssetTypeName(const Asset& asset) {
    return asset.AssetTypeName();
}

}  // namespace Engine::Detail
