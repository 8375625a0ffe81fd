#include "ui/widgets/CarMiniature.h"

#include "platform/sprite.h"
#include "playerdata/CarInfo.h"

namespace {

constexpr Color kGlass{0.15f, 0.2f, 0.28f, 1.0f};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Color kRim{0.7f, 0.7f, 0.72f, 1.0f};

// Fills the rectangle [x0, x1) x [y0, y1) of the picture, rows counted upwards.
void Box(Texture2D& picture, int x0, int y0, int x1, int y1, Color color)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) picture.SetPixel(x, y, color);
}

void Wheel(Texture2D& picture, int centreX, int centreY, int radius)
{
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            const int distance = x * x + y * y;
            if (distance > radius * radius) continue;
            picture.SetPixel(centreX + x, centreY + y, distance * 4 < radius * radius ? kRim : kTyre);
        }
    }
}

}  // namespace

std::shared_ptr<Texture> CarMiniature::PictureOf(const CarInfo& car)
{
    if (car.thumbnail && car.thumbnail->texture()) return car.thumbnail->texture();
    return Paint(car);
}

// Proportions of a small hatchback on a 128 x 64 canvas: body 14..114 wide and 14..34 high, the cabin above it
// in colour B with two windows, wheels under the arches.
std::shared_ptr<Texture2D> CarMiniature::Paint(const CarInfo& car)
{
    auto picture = std::make_shared<Texture2D>(kWidth, kHeight, TextureFormat::RGBA32, false);
    Box(*picture, 14, 14, 114, 34, car.defaultCarPaintColor);
    Box(*picture, 34, 34, 96, 50, car.defaultCarPaintColorB);
    Box(*picture, 39, 37, 63, 47, kGlass);
    Box(*picture, 67, 37, 91, 47, kGlass);
    Wheel(*picture, 36, 14, 10);
    Wheel(*picture, 92, 14, 10);
    picture->Apply(false);
    return picture;
}
