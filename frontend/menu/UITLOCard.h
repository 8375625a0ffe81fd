// The time-limited car-pack card of the home carousel: today's pack with its old and discounted price, the
// discount and a countdown to the next local midnight of the internet time; shown while the player does not
// have every item of the pack. A tap opens the store on its car-pack tab.
#pragma once

#include <string>

#include "frontend/menu/UIEconomyScrollElement.h"
#include "platform/routine.h"
#include "playerdata/BundleID.h"

class CarBundle;
class Image;
class NavScreen;
class Text;

class UITLOCard : public UIEconomyScrollElement {
public:
    static constexpr const char* kDiscountKey = "str_offer_discount";
    static constexpr const char* kEndsInKey = "str_tle_endsin";
    static constexpr const char* kSoftOldPriceFormat = "<sprite=\"SpriteAtlas2\" index=3>";
    static constexpr const char* kSoftPriceFormat = "<sprite=\"SpriteAtlas2\" index=3 color=#041119>";

    UITLOCard() { item = MainmenuScrollElementItem::tlo; }
    bool IsActive() override;
    void UpdateCardState();
    void ClickAction();

    Ref<Text> lbTimer;
    Ref<Text> lbValue;
    Ref<Text> lbOldValue;
    Ref<Text> lbDiscount;
    Ref<Image> carsImage;
    Ref<Image> bgImage;
    BundleID currentBundleID = BundleID::bundle_none;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenShowed(NavScreen* screen);
    void ShowPrices(const CarBundle& pack);
    void ShowPictures(BundleID id);
    Routine Countdown();
};
