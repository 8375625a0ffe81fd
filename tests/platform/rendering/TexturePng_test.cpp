// Textures to and from the bytes of a PNG file: the pixels and their order survive, and bytes that do not
// decode read as no texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/png.h"
#include "platform/texture.h"

// Six pixels, each different from the others, make a swapped row or column show. Two of them have
// an alpha below 255, and the one with alpha 0 must still keep its colour 40, 50, 60.
TEST(TexturePng, PixelsSurviveTheRoundTripInTheirOrder)
{
    Texture2D picture(3, 2);
    const std::vector<Color32> pixels{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255},
                                      {10, 20, 30, 255}, {40, 50, 60, 0}, {255, 255, 255, 255}};
    ASSERT_TRUE(picture.SetPixels32(pixels));
    const std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    // An assertion that ends the test, because the next line indexes into the bytes. A PNG opens
    // with a signature of 8 bytes whose second to fourth are the letters P, N, G.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    const std::shared_ptr<Texture2D> read = Texture2D::FromPNG(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->height(), 2);
    EXPECT_EQ(read->GetPixels32(), pixels) << "rows upwards, alpha kept";

    // RGB24 stores no alpha, so the pixel must read back as fully opaque, 255.
    Texture2D opaque(2, 1, TextureFormat::RGB24);
    opaque.Fill(Color(0.0f, 1.0f, 0.0f, 1.0f));
    const std::shared_ptr<Texture2D> rgb = Texture2D::FromPNG(opaque.EncodeToPNG());
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
}

TEST(TexturePng, BytesThatDoNotDecodeReadAsNone)
{
    const std::vector<std::uint8_t> good = Texture2D(4, 4).EncodeToPNG();
    // No bytes at all, bytes without the signature, and a real file cut in half. The last still
    // starts correctly, so it must fail further into the decoding.
    const std::vector<std::vector<std::uint8_t>> broken{
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
    };
    for (const auto& bytes : broken) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(Texture2D::FromPNG(bytes), nullptr);
        // The texture reader only answers null; the decoder below it must also give a reason.
        EXPECT_NE(DecodePng(bytes).error, "");
    }
    EXPECT_TRUE(EncodePng(2, 2, std::vector<Color32>(3)).empty()) << "three pixels are no 2 x 2 image";
}
