// A row of currency pack cards in the store: the hard row sells the catalogue's currency products for money in
// the remote store order (card k the product at position k), the soft row the remote soft-currency packs for
// hard currency (card k pack k).
#pragma once

#include <vector>

#include "monetization/store/ShopContentBlock.h"

class UIStorePack;

class ShopBlockCurrency : public ShopContentBlock {
public:
    void AnimateBlock(bool) override {}
    void Init() override;
    void OnClose() override;

    bool hardCurrency = true;
    std::vector<Ref<UIStorePack>> packs;
};
