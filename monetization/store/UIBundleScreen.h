// The car-pack offer popup: one remote pack with its contents' title, its old and offer price and, for the pack
// of the day, the limited-offer container with its countdown to local midnight; paging runs through the other
// packs still for sale (none of their items had), and the buy button buys the pack shown.
#pragma once

#include <vector>

#include "platform/routine.h"
#include "playerdata/CarBundle.h"
#include "ui/navigation/NavPopUp.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class UIBundleBuyButton;

class UIBundleScreen : public NavPopUp {
public:
    static constexpr const char* PACK_NAME_FORMAT = "str_car_packs_pack_name_{0}_hd";
    static constexpr const char* PACK_VALUE = "str_garage_pop_up_pack_real_value";
    static constexpr const char* kDiscountKey = "str_offer_discount";
    static constexpr const char* kEndsInKey = "str_tle_endsin";

    void SetCurrentBundle(BundleID id);
    // Fills the popup for the current pack; a pack had in full closes the popup.
    void SetVisuals();
    void SelectNextBundle();
    void SelectPreviousBundle();
    CarBundle GetNextBundle() const;
    CarBundle GetPreviousBundle() const;
    int GetEligibleBundles() const;
    static bool IsAnyItemOwnedInBundle(BundleID id);

    CarBundle currentCarBundle;
    BundleID currentBundleID = BundleID::bundle_none;
    int currentBundleIndex = 0;
    std::vector<Ref<GameObject>> lbPackTitles;   // entry i: the pack of id i + 1
    Ref<Text> lbPackOldValue_iap;
    Ref<Text> lbPackOldValue_currency;
    Ref<Text> lbPackOfferValue;
    Ref<Text> lbPackDiscountPercentage;
    Ref<UIBundleBuyButton> btnBuy;
    Ref<Image> carPackImage;
    Ref<Image> bgPackImage;
    Ref<Button> btnLeft;
    Ref<Button> btnRight;
    Ref<GameObject> containerTLO;
    Ref<Text> lbOfferDiscount;
    Ref<Text> lbOfferTimmer;
    Ref<RectTransform> offerRect;

protected:
    void ConfigurePreHide(PopUpCallback callback) override;

private:
    CarBundle Search(int step) const;
    void ShowPrices(bool packOfDay);
    void ShowPictures();
    Routine Countdown();
};
