/*
 * Turns a kind and a pack size into a sprite of heaped coins or gems, with the painting put off
 * until the pixels are needed. The public calls clamp the size, then build a texture holding a
 * callback; when it runs, it asks a store shared by the whole process, keyed by kind and size,
 * which paints if it has no pixels for that pair yet. Painting takes the row table, derives one
 * piece diameter from it, and lays the pieces out around the origin. The list calls gather these
 * sprites by pack size, or rearrange them by the store's order.
 */
#include "content/garage/StorePackPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/ui/IconAtlas.h"
#include "content/ui/IconPainter.h"
#include "content/ui/PaintedOnce.h"
#include "frame/remote_config/ABTest_shop_order.h"
#include "monetization/store/StoreItem.h"
#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/texture.h"

using namespace Shapes;

namespace {

enum class StorePackPictureKind { Coins, Gems };

// The rows of a pile from the bottom up, by pile size.
std::vector<int> StorePackPictureRows(StorePackPictureKind kind, int size)
{
    // Piece counts are 1, 3, 6, 10 for coins and 1, 2, 3, 5, 6, 10 for gems. The tables' lengths
    // must match kCoinSizes and kGemSizes, since the diameter is scaled by those constants.
    static const std::vector<std::vector<int>> coins = {{1}, {2, 1}, {3, 2, 1}, {4, 3, 2, 1}};
    static const std::vector<std::vector<int>> gems = {{1}, {2}, {2, 1}, {3, 2}, {3, 2, 1}, {4, 3, 2, 1}};
    const std::vector<std::vector<int>>& rows = kind == StorePackPictureKind::Coins ? coins : gems;
    return rows[static_cast<std::size_t>(std::clamp(size, 1, static_cast<int>(rows.size())) - 1)];
}

// The discs shrink as they are painted over one another, so the order matters: dark edge, rim,
// bright face, then a star in the rim's colour.
void StorePackPictureCoin(IconPainter& p, Vector2 centre, float radius)
{
    const Color rim{0.86f, 0.56f, 0.04f, 1.0f};
    p.Fill(Circle(centre, radius), Color{0.55f, 0.33f, 0.02f, 1.0f});
    p.Fill(Circle(centre, radius * 0.92f), rim);
    p.Fill(Circle(centre, radius * 0.74f), Color{1.0f, 0.8f, 0.18f, 1.0f});
    p.Fill(Star(centre, radius * 0.46f, radius * 0.2f), rim);
}

// A gem on a dark rim, so the gems of a pile stand apart.
void StorePackPictureGem(IconPainter& p, Vector2 c, float r)
{
    std::vector<Vector2> outline;
    for (const Vector2 corner : {Vector2{-0.55f, 0.6f}, Vector2{0.55f, 0.6f}, Vector2{0.95f, 0.15f}, Vector2{0.0f, -0.88f},
                                 Vector2{-0.95f, 0.15f}}) {
        outline.push_back(c + corner * r);
    }
    // The silhouette is widened by 6% of the radius and filled first; the gem painted over it
    // leaves just that margin showing.
    p.Fill(Grown(Polygon(std::move(outline)), r * 0.06f), Color{0.05f, 0.25f, 0.5f, 1.0f});
    PaintGemAt(p, c, r);
}

// The widest row's width across pieces of diameter 1, with each piece overlapping the one beside it.
constexpr float kStorePackPictureAcross = 0.78f;   // a piece's share of its neighbour's distance

// Four pieces give 1 + 0.78 * 3 = 3.34 diameters.
float StorePackPictureRowWidth(int pieces) { return 1.0f + kStorePackPictureAcross * static_cast<float>(pieces - 1); }

// The pieces' diameter: the heap's area (pieces times a piece's square) grows evenly from a single piece of
// diameter 1 to the biggest pile across the whole picture, so every bigger pack paints a bigger heap.
float StorePackPictureDiameter(StorePackPictureKind kind, int size)
{
    const int sizes = kind == StorePackPictureKind::Coins ? StorePackPicture::kCoinSizes : StorePackPicture::kGemSizes;
    const auto countOf = [](const std::vector<int>& rows) {
        int pieces = 0;
        for (int row : rows) pieces += row;
        return pieces;
    };
    const std::vector<int> biggest = StorePackPictureRows(kind, sizes);
    // The bottom row may span 1.9, which is 0.95 to each side of the centre. Four pieces give 1.9
    // / 3.34, about 0.569, and ten of them an area of about 3.24.
    const float biggestDiameter = 1.9f / StorePackPictureRowWidth(biggest.front());
    const float biggestArea = biggestDiameter * biggestDiameter * static_cast<float>(countOf(biggest));
    // Expects a size already clamped to 1..sizes, and more than one size, or the division fails.
    // Coin size 2 gives 1 + 2.24 / 3, about 1.75.
    const float area = 1.0f + (biggestArea - 1.0f) * static_cast<float>(size - 1) / static_cast<float>(sizes - 1);
    const std::vector<int> rows = StorePackPictureRows(kind, size);
    const float fits = 1.9f / StorePackPictureRowWidth(rows.front());
    // Solves area = pieces * diameter squared, capped so the bottom row stays within 1.9. For coin
    // size 2 that is sqrt(1.75 / 3), about 0.76, under the cap of 1.07.
    return std::min(fits, std::sqrt(area / static_cast<float>(countOf(rows))));
}

// A pyramid of pieces on a soft shadow: the widest row at the bottom, each row above it centred, the pieces
// overlapping so the pile reads as one heap.
std::vector<Color32> StorePackPicturePaint(StorePackPictureKind kind, int size)
{
    const std::vector<int> rows = StorePackPictureRows(kind, size);
    const int widest = rows.front();
    const float across = kStorePackPictureAcross;
    const float diameter = StorePackPictureDiameter(kind, size);
    const float radius = diameter * 0.5f;
    const float rise = diameter * 0.62f;
    const float height = diameter + rise * static_cast<float>(rows.size() - 1);
    // The centre line of the lowest row, placed so the whole pile is centred vertically on 0.
    const float bottom = -height * 0.5f + radius;
    IconPainter painter(StorePackPicture::kPixels);
    const float shadowWidth = std::min(0.95f, radius * (1.0f + across * static_cast<float>(widest - 1)));
    // Painted before the pieces, so they cover its upper part and it shows around their feet.
    painter.Glow(RoundedBox({0.0f, bottom - radius * 0.85f}, {shadowWidth, radius * 0.12f}, radius * 0.12f),
                 Color{0.0f, 0.0f, 0.0f, 0.35f}, radius * 0.25f);
    // Going from the bottom up lets each row overlap the one below it.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const float y = bottom + rise * static_cast<float>(row);
        // Centres the row on x = 0: four pieces of diameter 0.569 start at about -0.67 and end at
        // +0.67.
        const float first = -diameter * across * 0.5f * static_cast<float>(rows[row] - 1);
        for (int k = 0; k < rows[row]; ++k) {
            const Vector2 centre{first + diameter * across * static_cast<float>(k), y};
            if (kind == StorePackPictureKind::Coins) {
                StorePackPictureCoin(painter, centre, radius);
            } else {
                StorePackPictureGem(painter, centre, radius);
            }
        }
    }
    return painter.Pixels();
}

const std::vector<Color32>& StorePackPicturePaintedOnce(StorePackPictureKind kind, int size)
{
    // The kind is part of the key because coins and gems share size numbers. Being static, the
    // store outlives the textures' callbacks that return references into it.
    static PaintedOnce<std::pair<StorePackPictureKind, int>> pictures;
    return pictures.Get({kind, size}, [kind, size] { return StorePackPicturePaint(kind, size); });
}

std::shared_ptr<Sprite> StorePackPictureSprite(StorePackPictureKind kind, int size)
{
    auto texture = std::make_shared<Texture2D>(StorePackPicture::kPixels, StorePackPicture::kPixels, TextureFormat::RGBA32,
                                               false);
    texture->SetName(kind == StorePackPictureKind::Coins ? "CoinPile" : "GemPile");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(FilterMode::Bilinear);
    // Painted when first drawn or read: a run that never shows the store never paints it.
    texture->SetPixelsWhenNeeded([kind, size]() -> const std::vector<Color32>& {
        return StorePackPicturePaintedOnce(kind, size);
    });
    const float whole = static_cast<float>(StorePackPicture::kPixels);
    return Sprite::Create(std::move(texture), Rect{0.0f, 0.0f, whole, whole});
}

}  // namespace

std::shared_ptr<Sprite> StorePackPicture::Coins(int size)
{
    // Clamping here keeps the area formula in range and stops an oversized request from getting a
    // cache key of its own.
    return StorePackPictureSprite(StorePackPictureKind::Coins, std::clamp(size, 1, kCoinSizes));
}

std::shared_ptr<Sprite> StorePackPicture::Gems(int size)
{
    return StorePackPictureSprite(StorePackPictureKind::Gems, std::clamp(size, 1, kGemSizes));
}

std::vector<std::shared_ptr<Sprite>> StorePackPicture::CoinPictures()
{
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int size = 1; size <= kCoinSizes; ++size) pictures.push_back(Coins(size));
    return pictures;
}

std::vector<std::shared_ptr<Sprite>> StorePackPicture::GemPictures()
{
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int size = 1; size <= kGemSizes; ++size) pictures.push_back(Gems(size));
    return pictures;
}

std::vector<std::shared_ptr<Sprite>> StorePackPicture::GemPicturesInStoreOrder(const ABTest_shop_order* order)
{
    std::vector<std::shared_ptr<Sprite>> byPack = GemPictures();
    if (!order) return byPack;
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int place = 0; place < kGemSizes; ++place) {
        const int pack = static_cast<int>(order->GetStoreItemByOrder(place));
        // The item's number serves as an index, with 0 the smallest pack. A number outside the gem
        // packs takes the nearest end, so 7 shows the largest pile.
        pictures.push_back(byPack[static_cast<std::size_t>(std::clamp(pack, 0, kGemSizes - 1))]);
    }
    return pictures;
}
