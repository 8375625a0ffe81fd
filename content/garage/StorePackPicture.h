// The store's currency pack pictures, painted by code: a pile of coins or of gems that grows with the pack, so a
// bigger pack looks bigger on its card and in the reward popup. Each pile is painted once per run; every call
// makes its own texture from the kept pixels.
#pragma once

#include <memory>
#include <vector>

class ABTest_shop_order;
class Sprite;

class StorePackPicture {
public:
    static constexpr int kPixels = 128;
    static constexpr int kCoinSizes = 4;   // the soft packs, smallest first
    static constexpr int kGemSizes = 6;    // the hard packs, smallest first

    // A pile of coins of `size` (1 the smallest); sizes outside 1..kCoinSizes are clamped.
    static std::shared_ptr<Sprite> Coins(int size);
    // A pile of gems of `size` (1 the smallest); sizes outside 1..kGemSizes are clamped.
    static std::shared_ptr<Sprite> Gems(int size);
    // One pile per soft pack, smallest first.
    static std::vector<std::shared_ptr<Sprite>> CoinPictures();
    // One pile per hard pack in product order (the smallest pack first).
    static std::vector<std::shared_ptr<Sprite>> GemPictures();
    // The hard packs' piles in the store's order (place k shows the pack sold at place k); without an order, in
    // product order.
    static std::vector<std::shared_ptr<Sprite>> GemPicturesInStoreOrder(const ABTest_shop_order* order);
};
