// The store's free block: the video-gift chain, one card per remote step built once from the card template,
// a progress bar of the steps claimed in the cycle and the time left until the chain resets; and the grant of
// a step's reward, for the cards and the home screen's chain button alike.
#pragma once

#include <string>
#include <vector>

#include "monetization/ads/UIRewardButton.h"
#include "monetization/store/ShopContentBlock.h"
#include "platform/datetime.h"

class GameObject;
class Image;
class Text;
class RectTransform;
class UIVideoRewardChainItem;

class ShopBlockFree : public ShopContentBlock {
public:
    static constexpr const char* kResetsInKey = "str_resets_in";
    static constexpr const char* kCardNamePrefix = "ChainCard_";

    void Init() override;
    void OnClose() override;
    void UpdateItems();
    void UpdateTimer(TimeSpan remaining);
    // Grants step `step`: its currency, the reward popup and a save; the stored progress moves to it unless
    // the chain was reset while its video played. A step of no currency grants nothing and moves nothing.
    void GiveChainItemReward(const std::string& currencyType, int amount, int step,
                             UIRewardButton::CurrencyRewardPlacement placement);
    // The bar's fill for `claimed` steps of `steps`: equal parts, a single step full once claimed.
    static float ProgressFill(int claimed, int steps);

    std::vector<Ref<UIVideoRewardChainItem>> videoRewardItems;
    int index = 1;
    std::string videoRewardItemGO;   // the card template's name
    Ref<RectTransform> itemsParent;
    Ref<Image> spFill;
    Ref<Text> lbReset;
    Ref<GameObject> softVideoReward;
    bool isInit = false;

protected:
    void OnDestroy() override;

private:
    void BuildCards();
    void ShowProgress();
    void Unsubscribe();
};
