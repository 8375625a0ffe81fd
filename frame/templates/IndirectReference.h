// A reference to an asset inside an asset pack, by pack name and asset name, resolved when the asset is needed.
// T is an asset type (material, texture, sprite, clip, …) or TemplateBuilder for an object template. Resolving never
// loads a pack: a pack that is not on the device or not loaded yet gives none, with an error line.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "platform/engine.h"

namespace indirect_reference_detail {
// The pack of the reference, or null after the error line that says why.
const AssetBundle* ResolvePack(const std::string& assetBundleName);
}  // namespace indirect_reference_detail

template <class T>
class IndirectReference {
public:
    // Templates are handed out by address (the pack keeps them); assets are shared.
    using Result = std::conditional_t<std::is_same_v<T, TemplateBuilder>, const TemplateBuilder*, std::shared_ptr<T>>;

    std::string assetBundleName;
    std::string assetName;
    std::string assetGuid;   // the editor's id; not read at run time

    IndirectReference() = default;
    IndirectReference(std::string bundle, std::string asset)
        : assetBundleName(std::move(bundle)), assetName(std::move(asset))
    {
    }

    // None when a name is empty (no line), the pack is not on the device or not loaded, or it lacks the asset.
    Result LoadAsset() const
    {
        if (assetBundleName.empty() || assetName.empty()) return Result{};
        const AssetBundle* pack = indirect_reference_detail::ResolvePack(assetBundleName);
        if (!pack) return Result{};
        if constexpr (std::is_same_v<T, TemplateBuilder>) return pack->LoadObject(assetName);
        else return pack->LoadAsset<T>(assetName);
    }

    void Clear()
    {
        assetBundleName.clear();
        assetName.clear();
        assetGuid.clear();
    }
};

class Material;
class Texture2D;
class Sprite;
class AudioClip;
using IndirectReference_Material = IndirectReference<Material>;
using IndirectReference_Texture2D = IndirectReference<Texture2D>;
using IndirectReference_Sprite = IndirectReference<Sprite>;
using IndirectReference_AudioClip = IndirectReference<AudioClip>;
