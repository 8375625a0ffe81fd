// The time-limited car-pack card of the home carousel, in English: today's pack with its prices, discount and
// countdown while something of it is missing; gone once every item is had.
#include "HomeFixture.h"

TEST_F(HomeCards, ThePackOfTheDayShowsItsPricesDiscountAndCountdown)
{
    ShowHome();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_EQ(card->currentBundleID, BundleID::bundle_offroadoverland);
    EXPECT_EQ(Label(card->lbDiscount), "40% OFF");
    EXPECT_EQ(Label(card->lbOldValue), "<sprite=\"SpriteAtlas2\" index=3>6,000");
    EXPECT_EQ(Label(card->lbValue), "<sprite=\"SpriteAtlas2\" index=3 color=#041119>4,300");
    EXPECT_EQ(Label(card->lbTimer).rfind("Ends in ", 0), 0u) << Label(card->lbTimer);
}

TEST_F(HomeCards, APackHadInFullShowsNoCard)
{
    records[1]->SetOwned(true);
    ShowHome();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->gameObject().activeInHierarchy());
}
