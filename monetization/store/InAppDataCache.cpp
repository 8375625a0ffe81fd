/*
 * Reads and writes price texts through one shared key builder, so the load finds what an earlier
 * save stored for the same item.
 */
#include "monetization/store/InAppDataCache.h"

#include "frame/GameHost.h"
#include "monetization/store/InApp.h"
#include "platform/enum_names.h"
#include "platform/prefs.h"

std::string InAppDataCache::Key(const InApp& inApp)
{
    // An item without a name adds nothing, which leaves the suffix as the whole key.
    return std::string(EnumName(inApp.item).value_or("")) + "priceNoInternet";
}

void InAppDataCache::LoadInAppData(InApp& inApp)
{
    const Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    inApp.price_no_internet = prefs->GetString(Key(inApp), inApp.price_no_internet);
}

void InAppDataCache::SaveInAppData(const InApp& inApp)
{
    Prefs* prefs = GameHost::prefs();
    if (!prefs || !inApp.internetData) return;
    prefs->SetString(Key(inApp), inApp.internetData->localizedPriceString);
}
