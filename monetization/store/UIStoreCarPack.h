// One car-pack offer card of the store: the pack's price, its discount and what it holds; the pack of the day
// also shows its limited-offer discount and a countdown to local midnight. A pack the player already has as a
// whole hides the card, and a bought one hides it for good.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarBundle.h"

class GameObject;
class Text;

class UIStoreCarPack : public Component {
public:
    static constexpr const char* kCarsKey = "str_offer_content_cars";
    static constexpr const char* kSkinsKey = "str_offer_content_megaskins";
    static constexpr const char* kDiscountKey = "str_offer_discount";
    static constexpr const char* kEndsInKey = "str_tle_endsin";
    static constexpr const char* kOldPricePrefix = "<sprite=\"SpriteAtlas2\" index=3>";

    // Called by the car-pack block each time the store shows.
    void Init();
    // The card's tap: the car-pack offer popup on this card's pack.
    void OpenPopup();
    void OnBundlePurchased(bool success, BundleID id);
    // Whether this card sells the pack of the day, as the last Init found.
    bool IsPackOfDay() const { return isPackOfDay; }

    Ref<Text> lbDisscount;
    Ref<Text> lbPrize;
    Ref<Text> lbOldPrize;
    Ref<Text> lbCarsIncluded;
    Ref<Text> lbSkinsIncluded;
    std::vector<Ref<GameObject>> timeLimitedItems;
    Ref<Text> lbTimmer;
    Ref<Text> lbOffer;
    CarBundle currentCarBundle;
    BundleID currentBundleID = BundleID::bundle_none;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowContents();
    void ShowPrices();
    void ShowTimeLimited();
    Routine Countdown();

    bool isPackOfDay = false;
};
