// Pixels promised with SetPixelsWhenNeeded: nothing is painted until the pixels are needed, and from the first
// touch on the texture holds, reads, applies and encodes exactly what SetPixels32 followed by Apply(false) gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/texture.h"

namespace {

// Two 3 by 2 textures of one format: `now` gets its pixels at once, `later` only a promise of the
// same ones. The promise captures `this` and returns a reference to `picture`, so a pair must stay
// where it was built; `picture` is declared before the textures and so outlives them.
struct LaterPixelsPair {
    static constexpr int kWidth = 3, kHeight = 2;
    // Row by row, so pixel (x, y) is element y * 3 + x: (1, 1) is element 4, whose red is 40.
    std::vector<Color32> picture{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255},
                                 {10, 20, 30, 40},  {40, 50, 60, 0},  {255, 255, 255, 255}};
    int asked = 0;
    Texture2D now;
    Texture2D later;

    explicit LaterPixelsPair(TextureFormat format, std::vector<Color32> given = {})
        : now(kWidth, kHeight, format, false), later(kWidth, kHeight, format, false)
    {
        // An empty `given` keeps the default picture.
        if (!given.empty()) picture = std::move(given);
        now.SetPixels32(picture);
        now.Apply(false);
        later.SetPixelsWhenNeeded([this]() -> const std::vector<Color32>& {
            ++asked;
            return picture;
        });
    }
};

// Reads pixels before versions, so a promise still open is carried out by the first line at the
// latest.
void ExpectSameTexture(const Texture2D& now, const Texture2D& later)
{
    EXPECT_EQ(later.GetPixels32(), now.GetPixels32());
    const auto applied = later.appliedPixels(), expected = now.appliedPixels();
    // Copied into vectors so that the contents are compared element by element.
    EXPECT_EQ(std::vector<Color32>(applied.begin(), applied.end()), std::vector<Color32>(expected.begin(), expected.end()));
    EXPECT_EQ(later.version(), now.version());
    EXPECT_EQ(later.width(), now.width());
    EXPECT_EQ(later.isReadable(), now.isReadable());
    EXPECT_EQ(later.EncodeToPNG(), now.EncodeToPNG());
}

}  // namespace

TEST(TextureLaterPixels, TheFirstTouchOfAnyKindSeesThePixelsAsIfSetAndAppliedAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(Texture2D&)> touch;
    };
    const Case cases[] = {
        {"read one pixel", [](Texture2D& t) { EXPECT_EQ(t.GetPixel32(1, 1).r, 40); }},
        {"read all as colours", [](Texture2D& t) { EXPECT_EQ(t.GetPixels().size(), 6u); }},
        {"read as drawn", [](Texture2D& t) { EXPECT_EQ(t.appliedPixels().size(), 6u); }},
        {"encode", [](Texture2D& t) { EXPECT_FALSE(t.EncodeToPNG().empty()); }},
        {"write one pixel", [](Texture2D& t) { t.SetPixel32(2, 0, {1, 2, 3, 4}); }},
        {"write a block, then apply", [](Texture2D& t) {
             // Two pixels wide and one high from (1, 1): the block replaces elements 4 and 5 and
             // ends at the right edge.
             const std::vector<Color32> block{{9, 9, 9, 9}, {8, 8, 8, 8}};
             t.SetPixels32(1, 1, 2, 1, block);
             t.Apply(false);
         }},
        {"write all", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(6, Color32{7, 7, 7, 7})); }},
        {"fill", [](Texture2D& t) { t.Fill(Color(0.0f, 1.0f, 0.0f, 1.0f)); }},
        {"apply and drop the memory copy", [](Texture2D& t) { t.Apply(false, true); }},
        {"resize", [](Texture2D& t) { t.Reinitialize(4, 4); }},
        {"copy", [](Texture2D& t) {
             // The copy and its source together may ask for the picture only once.
             const Texture2D copy(t);
             EXPECT_EQ(copy.GetPixels32(), t.GetPixels32());
             EXPECT_EQ(copy.appliedPixels().size(), t.appliedPixels().size());
             EXPECT_EQ(copy.appliedPixels()[3], t.appliedPixels()[3]);
         }},
        {"promise other pixels", [](Texture2D& t) {
             // Static because the promise hands out a reference that is read after this lambda's
             // own statement has ended.
             static const std::vector<Color32> other(6, Color32{5, 6, 7, 8});
             t.SetPixelsWhenNeeded([]() -> const std::vector<Color32>& { return other; });
             static_cast<void>(t.GetPixel32(0, 0));
         }},
    };
    for (const TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == TextureFormat::RGB24 ? " (RGB24)" : " (RGBA32)"));
            LaterPixelsPair pair(format);
            // The promise alone must already count as the set and apply, and asking for the
            // version must not paint.
            EXPECT_EQ(pair.later.version(), pair.now.version());
            EXPECT_EQ(pair.asked, 0) << "nothing is painted before it is needed";
            c.touch(pair.now);
            c.touch(pair.later);
            // Holds also for touches that replace every pixel, such as fill, resize or a second
            // promise: the first picture is still asked for, once.
            EXPECT_EQ(pair.asked, 1);
            ExpectSameTexture(pair.now, pair.later);
            EXPECT_EQ(pair.asked, 1) << "painted once";
        }
    }
}

TEST(TextureLaterPixels, PixelsOfTheWrongLengthAreRefusedAsSetPixels32RefusesThem)
{
    // Five colours for six pixels, so both ways of setting them must leave the texture as it was
    // created.
    LaterPixelsPair pair(TextureFormat::RGBA32, std::vector<Color32>(5, Color32{1, 1, 1, 1}));
    ExpectSameTexture(pair.now, pair.later);
    EXPECT_EQ(pair.later.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
}
