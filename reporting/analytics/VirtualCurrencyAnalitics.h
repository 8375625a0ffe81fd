// The currency reporter: currency earned and spent become "earn_virtual_currency" and "spend_virtual_currency";
// a car ready to claim and a workshop purchase become "new_item_acquired".
#pragma once

#include <string>

#include "customization/workshop/PurchaseItem.h"
#include "playerdata/CarID.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/PlayerInfo.h"
#include "reporting/analytics/AnalyticsExtension.h"

class VirtualCurrencyAnalitics : public AnalyticsExtension {
public:
    ~VirtualCurrencyAnalitics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    void FireEarnVirtualCurrency(int amount, PlayerInfo::CurrencyInputSource source, std::string currencyId);
    void FireSpendVirtualCurrency(PlayerInfo::CurrencySpentArgs spent);
    void OnCarReadyToUnlockChanged(CarID carID, CarInfo_DAO::UnlockReason reason, bool ready);
    void OnWorkshopPurchaseDone(Customization::PurchaseItem purchase);
    static void FireNewItemAcquired(CarID carID, PlayerInfo::CurrenyOutputSource kind, const std::string& itemID,
                                    const std::string& acquisitionMethod);
};
