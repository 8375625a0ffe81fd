// The store's painted currency piles: a bigger pack paints a bigger heap, coins in gold and gems in blue, every
// picture its own texture of the same pixels, and the hard piles follow the store's order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/garage/StorePackPicture.h"
#include "frame/remote_config/ABTest_shop_order.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace {

// Checks the painted store piles by looking at their pixels. A helper reduces a picture to three
// tallies (opaque, gold, blue), and the first test walks each currency's list from smallest to
// largest, carrying the previous coverage forward so that every size has to beat the one before.
// Textures are created anew on each call, so pictures are told to be alike by comparing pixel
// arrays and told apart by comparing texture pointers. The second test uses that pixel comparison
// to find which gem size landed at which place of a given order.
struct StorePackPictureCount {
    int covered = 0;   // pixels mostly opaque
    int gold = 0;      // red over blue
    int blue = 0;      // blue over red
};

StorePackPictureCount StorePackPictureCounted(const std::shared_ptr<Sprite>& picture)
{
    StorePackPictureCount count;
    for (const Color32& pixel : picture->texture()->GetPixels32()) {
        if (pixel.a < 200) continue;
        ++count.covered;
        // The margin has to be exceeded: red 200 over blue 140 is not gold, red 201 is. Greys,
        // whites and dark outlines fall in neither tally but still count as covered.
        count.gold += pixel.r > pixel.b + 60 ? 1 : 0;
        count.blue += pixel.b > pixel.r + 60 ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(StorePackPictures, ABiggerPackPaintsABiggerHeapInItsCurrencysColour)
{
    struct Case { std::vector<std::shared_ptr<Sprite>> piles; int sizes; bool gold; };
    const Case cases[] = {{StorePackPicture::CoinPictures(), StorePackPicture::kCoinSizes, true},
                          {StorePackPicture::GemPictures(), StorePackPicture::kGemSizes, false}};
    for (const Case& c : cases) {
        // Stops the test on a wrong count, since an empty list would otherwise pass the loop
        // unchecked.
        ASSERT_EQ(static_cast<int>(c.piles.size()), c.sizes);
        // Starting at zero makes even the smallest pile cover at least one pixel.
        int previous = 0;
        for (const std::shared_ptr<Sprite>& pile : c.piles) {
            const StorePackPictureCount count = StorePackPictureCounted(pile);
            EXPECT_GT(count.covered, previous) << (c.gold ? "coins" : "gems") << ": each size covers more";
            EXPECT_GT(c.gold ? count.gold : count.blue, count.covered / 2) << "the currency's own colour";
            previous = count.covered;
        }
    }
    // Held in a variable so that its texture stays alive while the next one is made; two live
    // textures cannot share an address.
    const std::shared_ptr<Sprite> again = StorePackPicture::Coins(3);
    EXPECT_NE(again->texture(), StorePackPicture::Coins(3)->texture()) << "each call its own texture";
    EXPECT_EQ(again->texture()->GetPixels32(), StorePackPicture::Coins(3)->texture()->GetPixels32());
    EXPECT_EQ(StorePackPicture::Gems(0)->texture()->GetPixels32(), StorePackPicture::Gems(1)->texture()->GetPixels32())
        << "a size out of range is clamped";
}

TEST(StorePackPictures, TheHardPilesFollowTheStoreOrder)
{
    ABTest_shop_order order;
    order.storeOrder = {{StoreItem::megapack, 0}, {StoreItem::minipack, 1}};
    const std::vector<std::shared_ptr<Sprite>> placed = StorePackPicture::GemPicturesInStoreOrder(&order);
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(StorePackPicture::kGemSizes));
    EXPECT_EQ(placed[0]->texture()->GetPixels32(), StorePackPicture::Gems(5)->texture()->GetPixels32()) << "megapack";
    EXPECT_EQ(placed[1]->texture()->GetPixels32(), StorePackPicture::Gems(1)->texture()->GetPixels32()) << "minipack";
    // The vector counts from 0 and the sizes from 1, so without an order place 5 holds size 6.
    const std::vector<std::shared_ptr<Sprite>> unordered = StorePackPicture::GemPicturesInStoreOrder(nullptr);
    EXPECT_EQ(unordered[5]->texture()->GetPixels32(), StorePackPicture::Gems(6)->texture()->GetPixels32())
        << "without an order, product order";
}
