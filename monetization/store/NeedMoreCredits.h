// The popup shown when a soft- or hard-currency purchase cannot be paid: how much is missing and up to two
// packs that cover it. Any completed store purchase closes it.
#pragma once

#include <utility>
#include <vector>

#include "monetization/store/StoreItem.h"
#include "platform/game_object.h"
#include "ui/navigation/NavPopUp.h"

class InAppCurrency;
class Text;

class NeedMoreCredits : public NavPopUp {
public:
    enum class currencyType { softCurrency = 0, hardCurrency = 1 };
    static constexpr const char* kNeedHardKey = "str_iap_recommended_need_hard_currency";
    static constexpr const char* kNeedSoftKey = "str_iap_recommended_need_credits_hd";

    // `amount` is the full price of what the player tried to buy.
    void Setup(int amount, currencyType type);
    // The remote soft packs covering `needed`, in remote order, each with its index there.
    static std::vector<std::pair<int, int>> GetSoftCurrencyRecomendations(int needed);
    // The hard-currency packs of the store order covering `needed`, in that order, each once.
    static std::vector<const InAppCurrency*> GetHardCurrencyRecomendations(int needed);
    void OnPurchaseDone(StoreItem item, bool currentPurchase);

    // A recommended pack's card and its amount label.
    struct PackCard {
        Ref<GameObject> card;
        Ref<Text> amount;
    };
    PackCard firstRecommendedPack;
    PackCard secondRecommendedPack;
    Ref<Text> lbRecommendationText;

protected:
    void ConfigurePreHide(PopUpCallback callback) override;

private:
    void ShowCards(const std::vector<int>& amounts);
};
