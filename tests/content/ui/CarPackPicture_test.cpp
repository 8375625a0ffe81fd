// The car packs' painted pictures: every pack of the shipped configuration has one, showing the pack's own cars
// in their factory colours, and no two packs look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameHarness.h"
#include "content/cars/CarCatalogue.h"
#include "content/Content.h"
#include "content/garage/CarPackPicture.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

namespace {

// Counts only pixels equal to the colour, so an edge blended with its background adds nothing.
int PixelsOf(const Texture2D& picture, const Color32& colour)
{
    int count = 0;
    for (const Color32& pixel : picture.GetPixels32()) count += pixel == colour ? 1 : 0;
    return count;
}

// The result points into the caller's vector, so it holds only while that vector lives unchanged.
// A pack without an entry gives null; if an id occurred twice, the first would be returned.
const ManagerBundlesData::BundleSprite* PictureOf(const std::vector<ManagerBundlesData::BundleSprite>& pictures,
                                                  BundleID pack)
{
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [pack](const auto& picture) { return picture.bundleId == pack; });
    return found == pictures.end() ? nullptr : &*found;
}

}  // namespace

// Packs come from the shipped defaults, car colours from the catalogue, and pictures from the
// painter. Each pack is matched to its picture by bundle id, and the painted pixels are then
// searched for the factory colour of each car in the pack.
TEST(CarPackPictures, EveryShippedPackShowsItsOwnCarsOnACardOfItsOwn)
{
    const LocalDefaultTextsLoad texts = LoadLocalDefaultTexts(DefaultAssetsDir());
    Logger log;
    log.SetHandler(std::make_shared<StreamLogHandler>("", false));
    const LocalDefaultsRead read = ReadLocalDefaults(texts.jsons, log);
    ASSERT_TRUE(read.data);
    // A reference into the parsed data, so read has to outlive the loop below.
    const std::vector<CarBundle>& shipped = read.data->abtest_car_bundles.car_bundles;
    ASSERT_FALSE(shipped.empty());

    GameHarness game;
    // The catalogue component has to exist before the next line, which looks it up and
    // dereferences the result unchecked.
    AddManagerCarInfo(game->CreateGameObject("ManagerCarInfo"));
    const ManagerCarInfo& catalogue = *game->FindObjectOfType<ManagerCarInfo>();
    const std::vector<ManagerBundlesData::BundleSprite> pictures = CarPackPicture::Pictures(game.engine());
    // The lookups in the loop find a missing picture; this count also catches a surplus one, which
    // no lookup would ask for.
    EXPECT_EQ(pictures.size(), shipped.size()) << "one picture per shipped pack, none for a pack not shipped";

    std::vector<std::vector<Color32>> looks;
    for (const CarBundle& pack : shipped) {
        SCOPED_TRACE(pack.strBundleID);
        const ManagerBundlesData::BundleSprite* picture = PictureOf(pictures, pack.bundleID());
        // Fatal, unlike the EXPECT checks, because the lines below dereference the picture.
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->sprite && picture->sprite->texture());
        ASSERT_TRUE(picture->bgSprite && picture->bgSprite->texture());
        const Texture2D& painted = *picture->sprite->texture();
        for (const auto& [car, item] : pack.items()) {
            const CarInfo* info = catalogue.GetCarInfoByCarID(car);
            ASSERT_NE(info, nullptr) << item;
            // The bound is strict: a solid 20 by 20 patch is exactly 400 pixels and would not
            // pass. The count covers the whole picture, so cars sharing a paint colour share their
            // pixels.
            EXPECT_GT(PixelsOf(painted, info->defaultCarPaintColor), 400) << item << ": the car's body is on it";
        }
        EXPECT_GT(PixelsOf(painted, Color32(0, 0, 0, 0)), 0) << "rounded corners are clear";
        std::vector<Color32> look = painted.GetPixels32();
        // Searched before this look is added, or it would find itself. The first pack meets an
        // empty list and the third is compared with two, so each pair is compared once.
        EXPECT_EQ(std::find(looks.begin(), looks.end(), look), looks.end()) << "no two packs share a picture";
        looks.push_back(std::move(look));
    }
}

// A car the catalogue lacks is left out; the card is still painted.
TEST(CarPackPictures, APackWithoutItsCarsStillHasItsCard)
{
    // front() needs at least one shipped pack in the list.
    const CarPackLook& look = CarPackPicture::ShippedPacks().front();
    const std::shared_ptr<Texture2D> bare = CarPackPicture::Paint(look, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->width(), CarPackPicture::kWidth);
    // The middle column keeps the sample clear of the rounded corners, 8 rows in from the edge.
    const Color32 top = bare->GetPixel32(CarPackPicture::kWidth / 2, CarPackPicture::kHeight - 8);
    // Checked along with the tint, so that the green and red compared below belong to an opaque
    // pixel.
    EXPECT_EQ(top.a, 255);
    EXPECT_GT(top.g, top.r) << "greenish, the pack's colour";
}
