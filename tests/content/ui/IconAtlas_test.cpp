#include <gtest/gtest.h>

#include <cstdint>

#include "content/ui/IconAtlas.h"
#include "content/ui/IconPainter.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace {
// The share of a sprite's pixels that are painted, and whether its outermost ring of pixels is clear (nothing
// of a neighbour bleeds in when the interface samples it).
struct Coverage {
    float painted = 0.0f;
    bool clearEdge = true;
};

Coverage Measure(const Sprite& sprite)
{
    const Texture2D& atlas = *sprite.texture();
    const Rect rect = sprite.rect();
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    int painted = 0;
    Coverage coverage;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int alpha = atlas.GetPixel32(x0 + x, y0 + y).a;
            if (alpha > 128) ++painted;
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (edge && alpha > 8) coverage.clearEdge = false;
        }
    }
    coverage.painted = static_cast<float>(painted) / static_cast<float>(w * h);
    return coverage;
}

TEST(IconAtlas, EveryIconIsAPaintedShapeInsideItsOwnCell)
{
    const IconAtlas atlas;
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        SCOPED_TRACE(i);
        const std::shared_ptr<Sprite>& sprite = atlas.Get(static_cast<Icon>(i));
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture(), atlas.texture()) << "one texture for every icon";
        const Coverage coverage = Measure(*sprite);
        EXPECT_GT(coverage.painted, 0.08f) << "a shape, not a speck";
        EXPECT_LT(coverage.painted, 0.85f) << "a shape, not a square";
        EXPECT_TRUE(coverage.clearEdge);
    }
}

TEST(IconAtlas, StretchingShapesKeepTheirCornersInTheirBorders)
{
    const IconAtlas atlas;
    for (UiShape shape : {UiShape::Panel, UiShape::Card, UiShape::Button, UiShape::Pill}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const Sprite& sprite = *atlas.Get(shape);
        const Vector4 border = sprite.border();
        EXPECT_GT(border.x, 0.0f);
        // The middle of the cell is solid: stretched, the face has no holes.
        const Rect rect = sprite.rect();
        const Color32 middle = sprite.texture()->GetPixel32(static_cast<int>(rect.x + rect.width / 2),
                                                            static_cast<int>(rect.y + rect.height / 2));
        EXPECT_EQ(middle.a, 255);
        // The corner pixel is outside the rounding.
        EXPECT_LT(sprite.texture()->GetPixel32(static_cast<int>(rect.x) + 1, static_cast<int>(rect.y) + 1).a, 60);
    }
}

// A fingerprint of every texel of the atlas: any change to how an icon or shape is painted, or where it sits,
// changes it. A second atlas in the same run must come out texel for texel the same as the first.
std::uint64_t IconAtlasTestFingerprint(const Texture2D& texture)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const Color32& texel : texture.GetPixels32()) {
        for (const std::uint8_t channel : {texel.r, texel.g, texel.b, texel.a}) hash = (hash ^ channel) * 1099511628211ull;
    }
    return hash;
}

TEST(IconAtlas, PaintsTheSameImageEveryTime)
{
    const IconAtlas first;
    const IconAtlas second;
    EXPECT_EQ(IconAtlasTestFingerprint(*first.texture()), 0xcee17a7ffd2b1417ull);
    EXPECT_EQ(first.texture()->GetPixels32(), second.texture()->GetPixels32());
    EXPECT_NE(first.texture(), second.texture()) << "each atlas owns its texture";
}

TEST(IconPainter, FillsTheInsideOfAShapeWithSmoothEdges)
{
    IconPainter painter(64);
    painter.Fill(Shapes::Subtract(Shapes::Circle({0.0f, 0.0f}, 0.8f), Shapes::Circle({0.0f, 0.0f}, 0.4f)),
                 Color{1.0f, 0.0f, 0.0f, 1.0f});
    const std::vector<Color32> pixels = painter.Pixels();
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 64 + x)]; };
    EXPECT_EQ(at(32, 32).a, 0) << "the hole";
    EXPECT_EQ(at(32, 51).a, 255) << "the ring, 0.6 up";
    EXPECT_EQ(at(32, 51).r, 255);
    EXPECT_EQ(at(1, 1).a, 0) << "outside";
    int partial = 0;
    for (const Color32& pixel : pixels) partial += pixel.a > 0 && pixel.a < 255 ? 1 : 0;
    EXPECT_GT(partial, 0) << "edges are smoothed";
}
}  // namespace
