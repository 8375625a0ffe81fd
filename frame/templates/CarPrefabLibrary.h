// The car template library: for every car, where its templates and body materials are stored, and the materials
// all cars share. A part stored in an asset pack is had at once when the pack is loaded; otherwise a synchronous
// getter asks the pack loader for the pack (no download) and gives none, and an asynchronous one waits for the pack
// (one pack request however many parts wait) and answers every waiting part in request order when it arrives.
//
// A part without a pack is a built-in one: templates are the engine's registered templates and materials the
// registered resources, named by the entry's path. The drivable template of a built-in car is answered on a later
// frame, as a template from an asset pack would be.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/templates/IndirectReference.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "playerdata/CarID.h"

class AssetBundle;
class GameObject;
class Material;
class Sprite;

// Where one template or material is stored: a built-in path, or a pack and the asset's name inside it.
struct PrefabDictionaryItem {
    std::string path;                // among the built-in templates or resources; used when bundleName is empty
    std::string bundleName;          // the asset pack; empty for a built-in part
    std::string assetNameInBundle;   // the asset's name inside the pack
    std::string fullPath;            // non-empty when the part is configured (the physics variant is chosen on it)

    bool IsConfigured() const { return !path.empty() || !bundleName.empty(); }
};

enum class CarItemPart {
    MainPrefab = 0,
    DummyPrefab = 1,
    StandarMaterial = 2,
    SkinMaterial = 3,
    CalliperPrefab = 4,
    ThumbNailSprite = 5
};

template <>
struct EnumNames<CarItemPart> {
    static constexpr std::pair<CarItemPart, std::string_view> kNames[] = {
        {CarItemPart::MainPrefab, "MainPrefab"},
        {CarItemPart::DummyPrefab, "DummyPrefab"},
        {CarItemPart::StandarMaterial, "StandarMaterial"},
        {CarItemPart::SkinMaterial, "SkinMaterial"},
        {CarItemPart::CalliperPrefab, "CalliperPrefab"},
        {CarItemPart::ThumbNailSprite, "ThumbNailSprite"},
    };
};

struct CarItem {
    CarID carID = CarID::car_000;
    PrefabDictionaryItem mainPrefab;    // the drivable car
    PrefabDictionaryItem dummyPrefab;   // the display car of the garage and the miniatures
    std::string megaskinBundleName;     // empty when the car has no megaskins
    PrefabDictionaryItem mainPrefab_testB;   // the alternative-physics drivable car
    PrefabDictionaryItem standardMaterial;   // the body material for paints
    PrefabDictionaryItem skinMaterial;       // the body material for skins
    IndirectReference_Sprite dummyShadowSprite;
    IndirectReference_Material extraBodyMaterial;
    IndirectReference_Material detailsMaterial;
};

class CarPrefabLibrary {
public:
    // The template (null when none can be had) and the car's id.
    using TemplateCallback = std::function<void(const GameObject*, CarID)>;
    using MaterialCallback = std::function<void(std::shared_ptr<Material>, CarID)>;

    static inline Event<> CarLibraryReady;

    // The first entry with that id, in list order; none when there is none.
    const CarItem* FindItem(CarID carID) const;
    void Init() const { CarLibraryReady.Raise(); }

    // A car without an entry logs "CarPrefabLibrary FindItem Null " + id and a part the entry lacks logs
    // "CarPrefabLibrary _prefab Null " + id + " " + part; neither is answered.
    void GetCarPrefab(CarID carID, TemplateCallback callback);
    void GetCarPrefabDummy(CarID carID, TemplateCallback callback);
    void GetCarStandardMaterial(CarID carID, MaterialCallback callback);
    void GetCarSkinMaterial(CarID carID, MaterialCallback callback);

    // Now or none (a pack not loaded yet is asked for).
    const GameObject* GetCarPrefab(CarID carID) const;
    const GameObject* GetCarPrefabDummy(CarID carID) const;
    std::shared_ptr<Material> GetCarStandardMaterial(CarID carID) const;
    std::shared_ptr<Material> GetCarSkinMaterial(CarID carID) const;

    std::shared_ptr<Material> GetCarGlassMaterial() const;
    std::shared_ptr<Material> GetCarGlassTintMaterial() const;
    std::shared_ptr<Material> GetCarGlassTintDecalsMaterial() const;
    std::shared_ptr<Material> GetCarShadowDummyMaterial() const;
    std::shared_ptr<Material> GetCarShadowDummyNeonMaterial() const;
    std::shared_ptr<Sprite> GetCarShadowDummySprite(CarID carID) const;
    std::shared_ptr<Material> GetExtraBodyMaterial(CarID carID) const;
    std::shared_ptr<Material> GetCarDetailsMaterial(CarID carID) const;

    // The car's megaskin pack; empty for a car without one or without an entry.
    std::string GetCarMegaskinsBundleName(CarID carID) const;
    // The first car whose megaskin pack has that name; -1 for an empty name or none.
    CarID GetCarIdFromMSBundleName(const std::string& megaskinBundleName) const;

    // The pack loader's answer for a pack this library asked for: answers the parts waiting for it.
    void OnLoadAssetBundleComplete(const std::shared_ptr<AssetBundle>& bundle);
    void OnLoadAssetBundleFailed(const std::string& bundleName);

    std::vector<CarItem> objects;
    IndirectReference_Material glassMaterial;
    IndirectReference_Material glassTintMaterial;
    IndirectReference_Material glassTintDecalsMaterial;
    IndirectReference_Material shadowDummyMaterial;
    IndirectReference_Material shadowDummyNeonMaterial;

private:
    struct CarPendingLoad {
        std::string bundleName;
        std::string assetNameInBundle;
        CarID carId = CarID::none;
        CarItemPart part = CarItemPart::MainPrefab;
        TemplateCallback callback_go;
        MaterialCallback callback_mat;
    };

    const PrefabDictionaryItem* PartOf(const CarItem& item, CarItemPart part) const;
    const PrefabDictionaryItem* FindPart(CarID carID, CarItemPart part) const;
    void LoadAsync(CarID carID, CarItemPart part, TemplateCallback onTemplate, MaterialCallback onMaterial);
    void RequestPack(const std::string& bundleName);

    std::vector<std::string> loadingBundles;
    std::vector<CarPendingLoad> pendingLoads;
};
