// What the workshop needs of the customization manager, the car records, the store and the sounds, in one narrow
// interface: the game's form (WorkshopGameServices) goes to the real services, and tests hand in their own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customization/model/CarCustomizationSet.h"
#include "customization/workshop/PurchaseItem.h"
#include "customization/workshop/WorkshopItem.h"
#include "frame/audio/SoundTypes.h"
#include "frame/remote_config/TierData.h"
#include "playerdata/CarID.h"

class CarStatus;
class Texture;

namespace Customization {
class WorkshopServices {
public:
    virtual ~WorkshopServices() = default;

    // The car's saved set, defaults filled in.
    virtual CarCustomizationSet GetSavedData(CarStatus& car) = 0;
    // Stores the set in the car's record and announces it.
    virtual void SaveData(CarStatus& car, const CarCustomizationSet& set) = 0;
    virtual void PaintItem(CarStatus& car, CustomizationModule module, const std::string& itemID, bool dummyCar) = 0;
    virtual void ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar) = 0;
    // The car's items of every kind, in tier order, with what their icons show.
    virtual WorkshopCarItems GetCarItems(CarID car) = 0;
    using Thumbnail = std::function<void(std::shared_ptr<Texture>)>;
    using SkinThumbnail = std::function<void(CarID, const std::string&, std::shared_ptr<Texture>)>;
    // The miniature of the car in its own design, and one of each of its skins, each handed over when rendered.
    virtual void RequestCustomSkinThumb(CarID car, Thumbnail done) = 0;
    virtual void RequestSkinMiniatures(CarID car, const std::vector<std::string>& skins, SkinThumbnail done) = 0;
    // Asks a yes/no question; exactly one of the two runs, when the player answers.
    virtual void AskQuestion(const std::string& key, std::function<void()> accept, std::function<void()> cancel) = 0;
    // A tier with ID 0 makes the item free.
    virtual TierData GetItemPrice(CarStatus& car, CustomizationModule module, const std::string& itemID) = 0;
    virtual PaintFinish GetBodyColorFinish(const std::string& presetID) = 0;

    virtual bool IsItemPurchased(CarID car, CustomizationItem kind, const std::string& itemID) = 0;
    // Adds the item to the car's owned items and asks for a save.
    virtual void BuyItem(CarID car, CustomizationItem kind, const std::string& itemID) = 0;
    virtual std::vector<std::string> GetPurchasedSkins(CarID car) = 0;

    // The store's price text of a product; none when the store does not sell it.
    virtual std::optional<std::string> GetProductPrice(const std::string& productID) = 0;
    // The completion arrives later through the store's purchase events.
    virtual void BuyProduct(const std::string& productID) = 0;

    // Spends from the player's balance; false, with nothing spent, when it is too low.
    virtual bool RemoveCurrency(int amount, CustomizationItem kind, const std::string& analyticsID) = 0;
    virtual bool RemoveHardCurrency(int amount, CustomizationItem kind, const std::string& analyticsID) = 0;
    // The purchase counter of the kind in the player's record grows by one (kinds without a counter: nothing).
    virtual void CountPurchase(CustomizationItem kind) = 0;
    // "<car>_<finish>_<kind>_<item id>"
    virtual std::string GetAnalyticItemID(const PurchaseItem& item) = 0;
    virtual void ShowNeedMoreCredits(int amount, bool hardCurrency) = 0;

    virtual bool IsInternetAvailable() = 0;
    virtual void ShowToast(const std::string& key, float seconds) = 0;
    virtual std::string GetLocalizedText(const std::string& key) = 0;
    virtual void PlaySound(UI_SOUND_TYPE sound) = 0;
};
}  // namespace Customization
