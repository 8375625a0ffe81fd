/*
 * Works out how much currency the player lacks, picks packs that cover it and fills two cards and
 * a text with the result. Setup drives this through the two static recommendation methods, which
 * read the remote configuration and can be called without a popup. It also subscribes to the
 * store's static PurchaseDone event, and ConfigurePreHide ends that subscription.
 */
#include "monetization/store/NeedMoreCredits.h"

#include <algorithm>

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/RemoteConfig.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppsManager.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
const RemoteData* InGameData()
{
    RemoteConfig* config = RemoteConfig::instance();
    return config ? config->inGameData.get() : nullptr;
}

int Balance(NeedMoreCredits::currencyType type)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // Without a profile the balance counts as 0, so the whole price is shown as missing.
    if (!record) return 0;
    return type == NeedMoreCredits::currencyType::hardCurrency ? record->totalHardCurrency() : record->totalSoftCurrency();
}

// A null amount hides the card; otherwise the card is shown with the formatted number.
void SetCard(NeedMoreCredits::PackCard& card, const int* amount)
{
    if (GameObject* object = card.card.get()) object->SetActive(amount != nullptr);
    if (amount && card.amount) card.amount->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(*amount));
}
}  // namespace

std::vector<std::pair<int, int>> NeedMoreCredits::GetSoftCurrencyRecomendations(int needed)
{
    std::vector<std::pair<int, int>> packs;   // (amount, index)
    const RemoteData* data = InGameData();
    if (!data) return packs;
    const auto& soft = data->abtest_store.soft_packs;
    for (std::size_t i = 0; i < soft.size(); ++i) {
        // A pack that exactly matches the need counts. For 500 needed and packs of 100, 500 and
        // 1200, the result is (500, 1) and (1200, 2).
        if (soft[i].soft_currency >= needed) packs.emplace_back(soft[i].soft_currency, static_cast<int>(i));
    }
    return packs;
}

std::vector<const InAppCurrency*> NeedMoreCredits::GetHardCurrencyRecomendations(int needed)
{
    std::vector<const InAppCurrency*> packs;
    const RemoteData* data = InGameData();
    InAppsManager* store = InAppsManager::instance();
    if (!data || !store) return packs;
    for (const StoreOrder& order : data->abtest_shop_order.storeOrder) {
        const auto* pack = store->GetInappByItemID<InAppCurrency>(order.item);
        // Order entries that do not resolve to a currency pack are skipped. The pointers returned
        // are not owned by the caller.
        if (!pack || pack->reward < needed) continue;
        if (std::find(packs.begin(), packs.end(), pack) == packs.end()) packs.push_back(pack);
    }
    return packs;
}

void NeedMoreCredits::Setup(int amount, currencyType type)
{
    // A price of 1000 with a balance of 350 gives 650, which is both the pack threshold and the
    // number in the text.
    const int missing = amount - Balance(type);
    std::vector<int> amounts;
    if (type == currencyType::hardCurrency) {
        for (const InAppCurrency* pack : GetHardCurrencyRecomendations(missing)) amounts.push_back(pack->reward);
    } else {
        for (const auto& [softAmount, index] : GetSoftCurrencyRecomendations(missing)) amounts.push_back(softAmount);
    }
    // The cards take the first two amounts in remote order, not the two smallest.
    ShowCards(amounts);
    if (Text* label = lbRecommendationText.get()) {
        LocalizationManager* localization = LocalizationManager::instance();
        const std::string key = type == currencyType::hardCurrency ? kNeedHardKey : kNeedSoftKey;
        // Without a localization manager the key itself is displayed. Only the first {0} is
        // replaced, and a text without one is left as it is.
        std::string text = localization ? localization->GetLocalizedText(key) : key;
        if (const std::size_t slot = text.find("{0}"); slot != std::string::npos) text.replace(slot, 3, std::to_string(missing));
        label->SetText(text);
    }
    // Setup may run again on the same popup; removing first keeps a single subscription.
    InAppsManager::PurchaseDone.Remove(this, &NeedMoreCredits::OnPurchaseDone);
    InAppsManager::PurchaseDone.Add(this, &NeedMoreCredits::OnPurchaseDone);
}

void NeedMoreCredits::ShowCards(const std::vector<int>& amounts)
{
    // The pointers refer to elements of amounts and are used only during the call. With one amount
    // the second card hides, with none both do.
    SetCard(firstRecommendedPack, amounts.size() > 0 ? &amounts[0] : nullptr);
    SetCard(secondRecommendedPack, amounts.size() > 1 ? &amounts[1] : nullptr);
}

void NeedMoreCredits::OnPurchaseDone(StoreItem, bool)
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ForceUnstackPopUp(this);
}

void NeedMoreCredits::ConfigurePreHide(PopUpCallback callback)
{
    // Done before the base class starts hiding, so a purchase completed from then on no longer
    // asks navigation to close this popup.
    InAppsManager::PurchaseDone.Remove(this, &NeedMoreCredits::OnPurchaseDone);
    NavPopUp::ConfigurePreHide(std::move(callback));
}
