// A loaded asset pack as the game reads it: assets (clips, textures, ...) and object templates, each by its
// name inside the pack. Packs are data only: a template is an object tree the pack describes, built by content.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/asset.h"
#include "platform/engine.h"

class AssetBundle {
public:
    explicit AssetBundle(std::string bundleName) : packName(std::move(bundleName)) {}

    const std::string& name() const { return packName; }

    void AddAsset(std::string assetName, std::shared_ptr<Asset> asset) { assets[std::move(assetName)] = std::move(asset); }
    void AddObject(std::string objectName, TemplateBuilder builder) { objects[std::move(objectName)] = std::move(builder); }

    // The asset of that name and type, or null.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) const
    {
        const auto found = assets.find(std::string(assetName));
        return found == assets.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    const TemplateBuilder* LoadObject(std::string_view objectName) const
    {
        const auto found = objects.find(std::string(objectName));
        return found == objects.end() ? nullptr : &found->second;
    }

private:
    std::string packName;
    std::map<std::string, std::shared_ptr<Asset>> assets;
    std::map<std::string, TemplateBuilder> objects;
};
