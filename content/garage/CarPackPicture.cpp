/*
 * Paints the picture of each shipped car pack pixel by pixel and wraps the results as sprites.
 * Pictures goes through ShippedPacks in order; for each look, Paint draws the card first and the
 * cars over it, and PaintBackground draws a half-size card without cars. Each car comes from a
 * CarMiniature texture, scaled to fit and blended onto what is already there, so the order of
 * drawing decides what covers what. Rows count upwards, with row 0 at the bottom. Nothing but the
 * constant list of looks is kept between calls.
 */
#include "content/garage/CarPackPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/widgets/CarMiniature.h"

namespace {

constexpr int kCarPackPictureCorner = 14;
constexpr int kCarPackPictureFloor = 18;     // the floor line the cars stand on
constexpr float kCarPackPictureOverlap = 0.8f;    // a car's share of the width that the next one does not cover
constexpr Color kCarPackPictureRim{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kCarPackPictureShadow{0.0f, 0.0f, 0.0f, 0.35f};

// Source-over for straight, not premultiplied, alpha: the weighted colours are divided by the
// resulting alpha, which is why a zero alpha returns early. Black at 0.3 over an opaque pixel
// gives alpha 1 and 0.7 of the old colour.
Color CarPackPictureOver(const Color& under, const Color& over)
{
    const float alpha = over.a + under.a * (1.0f - over.a);
    if (alpha <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto mix = [&](float a, float b) { return (b * over.a + a * under.a * (1.0f - over.a)) / alpha; };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), alpha};
}

void CarPackPictureBlend(Texture2D& picture, int x, int y, const Color& color)
{
    // Pixels off the picture are dropped, so the shadow and car loops may run past its edges.
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return;
    picture.SetPixel(x, y, CarPackPictureOver(picture.GetPixel(x, y), color));
}

// Whether (x, y) lies inside the card's rounded rectangle, `inset` pixels in from its edge.
bool CarPackPictureInside(int x, int y, int width, int height, int inset)
{
    // Clamping finds the nearest point of the core rectangle whose corners are the centres of the
    // rounding circles. With inset 0 the radius is 14, so (0, 0) is measured from (14, 14): 196 +
    // 196 exceeds 196 and the pixel stays clear. The inset must not exceed the corner size, and
    // each side needs at least 29 pixels, or clamp gets its limits reversed.
    const int radius = kCarPackPictureCorner - inset;
    const int cx = std::clamp(x, inset + radius, width - 1 - inset - radius);
    const int cy = std::clamp(y, inset + radius, height - 1 - inset - radius);
    const int dx = x - cx;
    const int dy = y - cy;
    return x >= inset && y >= inset && x < width - inset && y < height - inset && dx * dx + dy * dy <= radius * radius;
}

// The card: a gradient from the pack's colour at the top to a deep shade at the bottom, a slanted stripe in
// the accent colour, a darker floor under the cars and a light rim, rounded corners clear.
void CarPackPictureCard(Texture2D& picture, const CarPackLook& look, bool withFloor)
{
    const int width = picture.width();
    const int height = picture.height();
    const Color deep = look.card * 0.35f;
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);
        Color row = Color::Lerp(deep, look.card, t);
        row.a = 1.0f;
        for (int x = 0; x < width; ++x) {
            if (!CarPackPictureInside(x, y, width, height, 0)) {
                picture.SetPixel(x, y, {0.0f, 0.0f, 0.0f, 0.0f});
                continue;
            }
            Color pixel = row;
            // Taking half of y off x makes the stripe lean right going up. At 256 by 128 it covers
            // x 161 to 201 in the bottom row and starts at x 224 in the top one, where the right
            // edge cuts it.
            const int slant = x - y / 2;
            if (slant > width * 5 / 8 && slant < width * 5 / 8 + height / 3) {
                pixel = CarPackPictureOver(pixel, {look.accent.r, look.accent.g, look.accent.b, 0.45f});
            }
            if (withFloor && y < kCarPackPictureFloor) pixel = CarPackPictureOver(pixel, {0.0f, 0.0f, 0.0f, 0.3f});
            // Inside the outline but outside the 2-pixel inset lies the rim; blended last, it
            // covers the stripe and the floor shade.
            if (!CarPackPictureInside(x, y, width, height, 2)) pixel = CarPackPictureOver(pixel, kCarPackPictureRim);
            picture.SetPixel(x, y, pixel);
        }
    }
}

// A soft oval shadow on the floor under a car `carWidth` wide from `left`.
void CarPackPictureShadow(Texture2D& picture, int left, int carWidth)
{
    const float cx = static_cast<float>(left) + static_cast<float>(carWidth) * 0.5f;
    const float rx = static_cast<float>(carWidth) * 0.42f;
    const float ry = 6.0f;
    for (int y = kCarPackPictureFloor - 6; y <= kCarPackPictureFloor + 6; ++y) {
        for (int x = left; x < left + carWidth; ++x) {
            const float dx = (static_cast<float>(x) - cx) / rx;
            const float dy = static_cast<float>(y - kCarPackPictureFloor) / ry;
            const float d = dx * dx + dy * dy;
            if (d > 1.0f) continue;
            Color shade = kCarPackPictureShadow;
            // Full strength in the middle, fading to nothing at the oval's edge, where d reaches
            // 1.
            shade.a *= 1.0f - d;
            CarPackPictureBlend(picture, x, y, shade);
        }
    }
}

// The part of a miniature the car covers: body, cabin and tyres (its rows counted upwards).
constexpr int kCarPackPictureCarLeft = 12;
constexpr int kCarPackPictureCarRight = 116;
constexpr int kCarPackPictureCarBottom = 4;   // the tyres' lowest row
constexpr int kCarPackPictureCarTop = 52;
constexpr int kCarPackPictureCarWidth = kCarPackPictureCarRight - kCarPackPictureCarLeft;

// The car's part of the miniature scaled by `scale` (nearest pixel), its tyres on the floor, its left edge at
// `left`.
void CarPackPictureCar(Texture2D& picture, const Texture2D& car, int left, float scale)
{
    const int width = static_cast<int>(static_cast<float>(kCarPackPictureCarWidth) * scale);
    const int height = static_cast<int>(static_cast<float>(kCarPackPictureCarTop - kCarPackPictureCarBottom) * scale);
    CarPackPictureShadow(picture, left, width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dividing by the scale leads each target pixel back to its source; the min keeps a
            // rounding error from reading past the car's part.
            const int sx = std::min(kCarPackPictureCarRight - 1,
                                    kCarPackPictureCarLeft + static_cast<int>(static_cast<float>(x) / scale));
            const int sy = std::min(kCarPackPictureCarTop - 1,
                                    kCarPackPictureCarBottom + static_cast<int>(static_cast<float>(y) / scale));
            const Color pixel = car.GetPixel(sx, sy);
            if (pixel.a > 0.0f) CarPackPictureBlend(picture, left + x, kCarPackPictureFloor + y, pixel);
        }
    }
}

std::shared_ptr<Sprite> CarPackPictureSprite(std::shared_ptr<Texture2D> texture)
{
    // Measured before the move on the next line, which leaves texture empty.
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(std::move(texture), whole);
}

}  // namespace

// The cars of the packs as the shipped configuration lists them, a skin's car once.
const std::vector<CarPackLook>& CarPackPicture::ShippedPacks()
{
    static const std::vector<CarPackLook> packs{
        {BundleID::bundle_greenlight, {CarID::car_004, CarID::car_005, CarID::car_006},
         {0.2f, 0.72f, 0.36f, 1.0f}, {0.85f, 1.0f, 0.4f, 1.0f}},
        {BundleID::bundle_racingheroes, {CarID::car_007, CarID::car_009},
         {0.86f, 0.18f, 0.2f, 1.0f}, {1.0f, 0.82f, 0.2f, 1.0f}},
        {BundleID::bundle_pursuitmadness, {CarID::car_011, CarID::car_014},
         {0.16f, 0.3f, 0.86f, 1.0f}, {0.95f, 0.2f, 0.25f, 1.0f}},
        {BundleID::bundle_offroadoverland, {CarID::car_015, CarID::car_018},
         {0.78f, 0.52f, 0.2f, 1.0f}, {0.45f, 0.3f, 0.15f, 1.0f}},
        {BundleID::bundle_spiritoffreedom, {CarID::car_021, CarID::car_026},
         {0.55f, 0.25f, 0.8f, 1.0f}, {0.3f, 0.85f, 0.95f, 1.0f}},
    };
    return packs;
}

// A null catalogue, or one that knows none of the pack's cars, gives the bare card.
std::shared_ptr<Texture2D> CarPackPicture::Paint(const CarPackLook& look, const ManagerCarInfo* catalogue)
{
    auto picture = std::make_shared<Texture2D>(kWidth, kHeight, TextureFormat::RGBA32, false);
    CarPackPictureCard(*picture, look, true);
    std::vector<std::shared_ptr<Texture2D>> cars;
    for (CarID id : look.cars) {
        const CarInfo* car = catalogue ? catalogue->GetCarInfoByCarID(id) : nullptr;
        if (car) cars.push_back(CarMiniature::Paint(*car));
    }
    // Leaving here also protects the unsigned cars.size() - 1 below, which would wrap round at
    // zero.
    if (cars.empty()) {
        picture->Apply(false);
        return picture;
    }
    // The row's width in car widths: the last car counts whole, the others 0.8 each. Three cars
    // give 2.6, a scale of 236 / 270.4 = 0.87 and a step of about 72.6, with 10 pixels free on
    // either side. A single car would reach 2.27, is held at 1.7 and starts at 39.
    const float spans = kCarPackPictureOverlap * static_cast<float>(cars.size() - 1) + 1.0f;
    const float scale = std::min(1.7f, static_cast<float>(kWidth - 20) / (spans * kCarPackPictureCarWidth));
    const float step = kCarPackPictureOverlap * kCarPackPictureCarWidth * scale;
    const float used = spans * kCarPackPictureCarWidth * scale;
    const float start = (static_cast<float>(kWidth) - used) * 0.5f;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarPackPictureCar(*picture, *cars[i], static_cast<int>(start + step * static_cast<float>(i)), scale);
    }
    picture->Apply(false);
    return picture;
}

std::shared_ptr<Texture2D> CarPackPicture::PaintBackground(const CarPackLook& look)
{
    // Corner and rim keep their pixel sizes on this half-size card, so they look twice as heavy
    // once it is stretched to the size of the picture.
    auto picture = std::make_shared<Texture2D>(kWidth / 2, kHeight / 2, TextureFormat::RGBA32, false);
    CarPackPictureCard(*picture, look, false);
    picture->Apply(false);
    return picture;
}

// Nothing is cached: each call paints both textures of every pack again.
std::vector<ManagerBundlesData::BundleSprite> CarPackPicture::Pictures(Engine& engine)
{
    const ManagerCarInfo* catalogue = engine.FindObjectOfType<ManagerCarInfo>();
    std::vector<ManagerBundlesData::BundleSprite> pictures;
    for (const CarPackLook& look : ShippedPacks()) {
        pictures.push_back({look.pack, CarPackPictureSprite(Paint(look, catalogue)),
                            CarPackPictureSprite(PaintBackground(look))});
    }
    return pictures;
}
