// The workshop's services as the game runs them: the customization manager for sets, the car's saved record for
// ownership, the player's record for balance and counters, the store and the interface sounds.
#pragma once

#include "customization/workshop/WorkshopServices.h"

namespace Customization {
// Has no fields, so an instance needs no setup and carries nothing from one call to the next; what
// persists lies in the managers and records behind it.
class WorkshopGameServices final : public WorkshopServices {
public:
    CarCustomizationSet GetSavedData(CarStatus& car) override;
    // Expects a complete set: all nine slots are written, so a slot left unset replaces what the
    // record held. Start from GetSavedData and change single slots.
    void SaveData(CarStatus& car, const CarCustomizationSet& set) override;
    void PaintItem(CarStatus& car, CustomizationModule module, const std::string& itemID, bool dummyCar) override;
    void ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar) override;
    WorkshopCarItems GetCarItems(CarID car) override;
    // The car argument is not used; the picture is of the currently selected car.
    void RequestCustomSkinThumb(CarID car, Thumbnail done) override;
    // done receives the car and skin id along with each texture, so results can be matched without
    // relying on the list passed in.
    void RequestSkinMiniatures(CarID car, const std::vector<std::string>& skins, SkinThumbnail done) override;
    void AskQuestion(const std::string& key, std::function<void()> accept, std::function<void()> cancel) override;
    TierData GetItemPrice(CarStatus& car, CustomizationModule module, const std::string& itemID) override;
    PaintFinish GetBodyColorFinish(const std::string& presetID) override;
    bool IsItemPurchased(CarID car, CustomizationItem kind, const std::string& itemID) override;
    void BuyItem(CarID car, CustomizationItem kind, const std::string& itemID) override;
    std::vector<std::string> GetPurchasedSkins(CarID car) override;
    std::optional<std::string> GetProductPrice(const std::string& productID) override;
    void BuyProduct(const std::string& productID) override;
    // False covers a missing player as well as a false from the player's own call, so test it
    // before granting the item.
    bool RemoveCurrency(int amount, CustomizationItem kind, const std::string& analyticsID) override;
    bool RemoveHardCurrency(int amount, CustomizationItem kind, const std::string& analyticsID) override;
    void CountPurchase(CustomizationItem kind) override;
    std::string GetAnalyticItemID(const PurchaseItem& item) override;
    void ShowNeedMoreCredits(int amount, bool hardCurrency) override;
    bool IsInternetAvailable() override;
    void ShowToast(const std::string& key, float seconds) override;
    std::string GetLocalizedText(const std::string& key) override;
    void PlaySound(UI_SOUND_TYPE sound) override;
};
}  // namespace Customization
