// The in-app catalogue (key "abtest_inapps_2"): one product per row, its class chosen by the row's StoreItem.
// The starter pack and the subscription products take their contents from those two data objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/BonusLabel.h"
#include "frame/remote_config/Iap_Item.h"
#include "frame/remote_config/RemoteBuildResult.h"

class ABTest_starter_pack;
class ABTest_subscription;
class InApp;
class InAppCurrency;
class InAppNoAds;
class InAppStarterPack;

class ABTest_inapps : public ABTest_Variant {
public:
    std::vector<Iap_Item> iap;   // raw rows, dropped by Initialize

    // An unknown StoreItem, product type, or starter-pack or subscription content stops the reading. Before the
    // fetched configuration was read, the catalogue also waits for RemoteConfigReaded once.
    RemoteBuildResult Initialize(const ABTest_starter_pack& starterPackIF, const ABTest_subscription& subscriptionIF);

    const std::vector<std::shared_ptr<InApp>>& inapps() const { return _inapps; }
    std::shared_ptr<InAppStarterPack> GetStarterPack() const;
    std::shared_ptr<InAppNoAds> GetNoAds() const;
    static std::string GetBonusString(const InAppCurrency& pack, const NumberFormatter& format, std::string_view bonusWord);

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("iap", iap);
    }

private:
    void WaitForRemoteConfigReaded();
    RemoteBuildResult CreateInappsItems(const ABTest_starter_pack& starterPackIF, const ABTest_subscription& subscriptionIF);
    std::vector<std::shared_ptr<InApp>> _inapps;
    std::shared_ptr<const int> readWait;   // the identity of the wait, shared by copies
};
