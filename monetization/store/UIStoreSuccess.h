// The popup that confirms a store purchase: the amount obtained with its currency picture, or the remove-ads text.
#pragma once

#include "monetization/store/StoreItem.h"
#include "ui/navigation/NavPopUp.h"

class Image;
class Text;
class UI_AudioEvent_Panel;

class UIStoreSuccess : public NavPopUp {
public:
    static constexpr const char* kNoAdsKey = "str_starter_pack_no_ads";

    // Remove-ads shows its text without the picture; any other item the reward of its catalogue entry.
    void Setup(StoreItem item);
    void Setup(int amount);

    Ref<Text> lbAmount;
    Ref<Image> moneySprite;
    Ref<UI_AudioEvent_Panel> audioFX;

private:
    void ShowMoney(bool shown);
};
