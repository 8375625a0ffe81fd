/*
 * Finds wheels by id and gives their templates, materials and thumbnails within the call. The
 * three template getters share LoadSync, which picks the part, asks for an absent pack and
 * otherwise leaves the reading to PackTemplates::Load. Materials resolve through their own
 * references, which do not ask for a pack.
 */
#include "frame/templates/WheelPrefabLibrary.h"

#include <cstdio>

#include "frame/templates/PackTemplates.h"
#include "platform/material.h"
#include "platform/sprite.h"

// The pointer leads into objects, so it holds only until that vector is changed.
const WheelItem* WheelPrefabLibrary::FindItem(WheelID wheelID) const
{
    for (const WheelItem& item : objects) {
        if (item.wheelID == wheelID) return &item;
    }
    return nullptr;
}

void WheelPrefabLibrary::Init()
{
    const WheelItem* first = FindItem(static_cast<WheelID>(0));
    // Without an entry for wheel 0 the name stays empty and the ready event is raised at once, as
    // for a built-in template.
    const std::string pack = first ? first->mainPrefab.bundleName : std::string();
    if (pack.empty() || DeliveryLoader::loadedBundles.contains(pack)) {
        OnInitBundleReady();
        return;
    }
    DeliveryLoader::LoadAssetBundle(pack, [this](const std::shared_ptr<AssetBundle>&) { OnInitBundleReady(); },
                                    nullptr, false);
}

const GameObject* WheelPrefabLibrary::LoadSync(WheelID wheelID, CarItemPart part) const
{
    const WheelItem* item = FindItem(wheelID);
    if (!item) return nullptr;
    const PrefabDictionaryItem* where = part == CarItemPart::MainPrefab    ? &item->mainPrefab
                                        : part == CarItemPart::DummyPrefab ? &item->dummyPrefab
                                                                           : &item->calliperPrefab;
    // A part that is not set up, such as a missing caliper, ends here before any pack is asked
    // for.
    if (!where->IsConfigured()) return nullptr;
    // The first request for a part in an absent pack only starts the load and gives null. No
    // callback is passed, so the caller has to ask again later.
    if (!where->bundleName.empty() && !DeliveryLoader::loadedBundles.contains(where->bundleName)) {
        DeliveryLoader::LoadAssetBundle(where->bundleName, nullptr, nullptr, false);
        return nullptr;
    }
    return PackTemplates::Load(*where);
}

const GameObject* WheelPrefabLibrary::GetWheelPrefab(WheelID wheelID) const
{
    return LoadSync(wheelID, CarItemPart::MainPrefab);
}

const GameObject* WheelPrefabLibrary::GetWheelPrefabDummy(WheelID wheelID) const
{
    return LoadSync(wheelID, CarItemPart::DummyPrefab);
}

const GameObject* WheelPrefabLibrary::GetCalliperPrefab(WheelID wheelID) const
{
    return LoadSync(wheelID, CarItemPart::CalliperPrefab);
}

std::shared_ptr<Sprite> WheelPrefabLibrary::GetWheelThumbnailSprite(WheelID wheelID) const
{
    const WheelItem* item = FindItem(wheelID);
    return item ? item->thumbnailSprite_ : nullptr;
}

std::shared_ptr<Material> WheelPrefabLibrary::GetWheelTintMaterial(WheelID wheelID) const
{
    const WheelItem* item = FindItem(wheelID);
    return item ? item->tintMaterial.LoadAsset() : nullptr;
}

std::shared_ptr<Material> WheelPrefabLibrary::GetWheelSkinMaterial(WheelID wheelID) const
{
    const WheelItem* item = FindItem(wheelID);
    return item ? item->skinMaterial.LoadAsset() : nullptr;
}

std::string WheelPrefabLibrary::WheelName(WheelID wheelID)
{
    char name[16];
    // Pads to at least three digits: 7 gives "WHEEL_007" and 1234 gives "WHEEL_1234". The buffer
    // holds 15 characters, enough for nine digits; snprintf cuts anything longer.
    std::snprintf(name, sizeof name, "WHEEL_%03d", static_cast<int>(wheelID));
    return name;
}

std::vector<std::string> WheelPrefabLibrary::GetWheelNames() const
{
    std::vector<std::string> names;
    for (const WheelItem& item : objects) names.push_back(WheelName(item.wheelID));
    return names;
}
