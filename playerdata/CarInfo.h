// One car of the catalogue: its editor data (template name, factory paints, pictures, top speed), its price and
// unlock rules (the car's garage row) and its saved record. A car listens to the profile's distance, its own
// blueprint counter and the challenge completions, and re-checks its unlock rules on each while it is neither
// ready to claim nor inactive. A car is never copied or moved once it listens (the listeners key on it).
#pragma once

#include <memory>
#include <string>

#include "customization/model/CustomizationItem.h"
#include "customization/model/CustomizationModule.h"
#include "platform/color.h"
#include "platform/object.h"
#include "platform/sprite.h"
#include "playerdata/CarID.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ChallengeID.h"

class CarConfig;
class RenderTexture;
class CarInfo_Persistent;
class ManagerChallengeData;
class PlayerInfo;
class PlayerInfo_Persistent;

class CarInfo {
public:
    CarInfo();
    explicit CarInfo(CarID id, std::string templateName = {}, Color paint = Color(1, 1, 1, 1));
    ~CarInfo();
    CarInfo(const CarInfo&) = delete;
    CarInfo& operator=(const CarInfo&) = delete;

    // Binds `carPrice` to the first garage row of the configuration in use with this car's id, or to an empty,
    // inactive row (with a breadcrumb) when there is none.
    void GetCarPrice();
    // Binds `carPersistentData` to the car's saved record, or to a fresh one registered with the save manager.
    void GetSavedGame();
    // Takes the old version's ownership, metres and colour over into the record; the metres never go down.
    void LoadLegacy4SavedData(CarInfo_Persistent& persistent);
    void SetDirty_LoadFromLegacy4();

    void InitializeEvents();
    void DeInitializeEvents();
    void OnDistanceUpdated(float totalMeters);
    void OnChallengeUpdated(ChallengeID challengeID);
    void OnBlueprintsUpdated(int totalBlueprints);

    // The unlock rule: see CarInfo.cpp.
    bool CheckUnlockingCondition(bool forceCheck);
    bool IsReadyToClaim() const { return carPersistentData && carPersistentData->readyToClaim(); }
    bool IsOwned() const { return carPersistentData && carPersistentData->owned(); }
    // The claim: a car ready to claim leaves that state and becomes owned; any other car stays as it is.
    void UnlockCar(CarInfo_DAO::UnlockReason reason);

    // Hash of the car id's name, computed once.
    int Hash();

    // Ownership of customisation items, kept in the car's record. Buying records the item (the workshop has
    // taken the payment) and asks for a save; an empty id is never recorded. Skins are compared exactly.
    void BuyItem(Customization::CustomizationItem kind, const std::string& itemID);
    void BuySkin(const std::string& skinID);
    void ForceAddSkin(const std::string& skinID);
    bool IsSkinPurchased(const std::string& skinID) const;
    // Extra meshes and unknown kinds are never owned.
    bool IsItemPurchased(Customization::CustomizationModule module, const std::string& itemID) const;
    bool IsItemPurchased(Customization::CustomizationItem kind, const std::string& itemID) const;
    // Old skin ids name the car with fewer than three digits: "Car_6_Skin_05" becomes "Car_006_Skin_05".
    static std::string GetFixedID(const std::string& skinId);
    // Normalises the record's bought skins and chosen skin.
    void FixMegaskinID();

    // The garage miniature; a replaced one goes back to the pool of temporary render textures.
    void SetSpriteRenderTexture(std::shared_ptr<RenderTexture> texture);
    const std::shared_ptr<RenderTexture>& GetSpriteRenderTexture() const { return spriteRenderTexture; }
    // The custom-skin thumbnail: in memory, else read from its PNG file at half its size; null without a file.
    std::shared_ptr<RenderTexture> GetCustomSkinThumb();
    // Keeps the thumbnail and writes it as PNG; a write error deletes the thumbnail folder (a non-fatal report)
    // and keeps the thumbnail in memory.
    void SetCustomSkinThumb(std::shared_ptr<RenderTexture> texture);
    // <persistent data>/CustomThumbs/<car id>_CUSTOM_SKIN.png
    std::string thumbsPath() const;
    std::string thumbsFolder = "/CustomThumbs";

    CarID carID = CarID::car_000;
    std::string prefabName;
    Color defaultCarPaintColor{1, 1, 1, 1};
    Color defaultCarPaintColorB{1, 1, 1, 1};
    std::shared_ptr<Sprite> blueprint;
    std::shared_ptr<Sprite> thumbnail;
    float topSpeed_MS = 80.0f;
    float distanceWithThisCarThisSession = 0.0f;   // metres, written by the driving code, never saved

    std::shared_ptr<CarConfig> carPrice;   // never null: an empty, inactive row until bound
    CarInfo_DAO* carPersistentData = nullptr;   // owned by its wrapper, which this car keeps alive

    std::shared_ptr<PlayerInfo> currentPlayerInfo;
    Ref<ManagerChallengeData> managerChallengedata;

private:
    void OnEventRecheck();
    PersonalizationInventory* InventoryOf(Customization::CustomizationItem kind) const;
    std::string ThumbsFolderPath() const;

    std::shared_ptr<RenderTexture> spriteRenderTexture;
    std::shared_ptr<RenderTexture> customSkinThumb;
    bool ChallengeCompleted(ChallengeID challengeID) const;
    float PlayerMetersDriven() const;

    int _hash = -1;
    bool legacyTakeoverDone = false;   // the old-version takeover runs once per car and run
    std::shared_ptr<CarInfo_Persistent> persistent;
    // The records this car listens to, kept alive until it stops listening.
    std::shared_ptr<PlayerInfo_Persistent> distanceSource;
    std::shared_ptr<CarInfo_Persistent> blueprintSource;
};
