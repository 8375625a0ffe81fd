// A screenshot is of the window: a frame drawn smaller than the window is scaled up as the window shows it.
#include <gtest/gtest.h>

#include "Screenshot.h"

namespace {
TEST(Screenshot, AFrameDrawnSmallerIsScaledUpToTheWindowsSize)
{
    // 2 x 1: black on the left, white on the right.
    const std::vector<Color32> frame = {Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)};
    const std::vector<Color32> shot = ResizedPixels(frame, 2, 1, 8, 4);
    ASSERT_EQ(shot.size(), 32u);
    for (int y = 0; y < 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(shot[static_cast<std::size_t>(y * 8)].r, 0) << "the left edge keeps the left pixel";
        EXPECT_EQ(shot[static_cast<std::size_t>(y * 8 + 7)].r, 255) << "the right edge keeps the right pixel";
        EXPECT_LT(shot[static_cast<std::size_t>(y * 8 + 3)].r, shot[static_cast<std::size_t>(y * 8 + 4)].r)
            << "a smooth step between them";
    }
}

TEST(Screenshot, PixelsThatDoNotMatchTheirSizeGiveNoPicture)
{
    const std::vector<Color32> frame(3);
    EXPECT_TRUE(ResizedPixels(frame, 2, 2, 4, 4).empty());
    EXPECT_TRUE(ResizedPixels(frame, 3, 1, 0, 4).empty());
}
}  // namespace
