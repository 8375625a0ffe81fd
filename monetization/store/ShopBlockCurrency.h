// A row of currency pack cards in the store: the hard row sells the catalogue's currency products for money in
// the remote store order (card k the product at position k), the soft row the remote soft-currency packs for
// hard currency (card k pack k). Each card shows its pack's picture: a hard card the picture of the product it
// sells, a soft card the picture of its place.
#pragma once

#include <memory>
#include <vector>

#include "monetization/store/ShopContentBlock.h"

class Sprite;
class UIStorePack;

class ShopBlockCurrency : public ShopContentBlock {
public:
    void AnimateBlock(bool) override {}
    void Init() override;
    void OnClose() override;

    bool hardCurrency = true;
    std::vector<Ref<UIStorePack>> packs;
    // The hard row: one per currency product (the smallest first); the soft row: one per card.
    std::vector<std::shared_ptr<Sprite>> packImages;

private:
    void ShowPicture(UIStorePack& card, std::size_t picture) const;
};
