// A currency pack: `reward` hard currency, of which `bonus` percent is the bonus on top of the base amount.
#pragma once

#include <string>

#include "monetization/store/InApp.h"

class InAppCurrency : public InApp {
public:
    void PurchaseSuccessfullCallback() override;
    InAppCurrency(StoreItem storeItem, ProductType type, std::string_view androidId, std::string_view iosId,
                  std::string priceWithoutInternet, int rewardAmount, int bonusPercent)
        : InApp(storeItem, type, androidId, iosId, std::move(priceWithoutInternet)), reward(rewardAmount), bonus(bonusPercent)
    {
    }

    int reward = 0;
    int bonus = 0;
};
