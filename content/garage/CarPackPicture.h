// The car packs' pictures, painted by code: each shipped pack's cars as miniatures in their factory colours,
// side by side on a floor, on a card in the pack's own colours; and a plain gradient of the same colours for the
// card behind it. One entry per shipped pack for the pack service and the garage's pack offer.
#pragma once

#include <memory>
#include <vector>

#include "platform/color.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarID.h"
#include "playerdata/ManagerBundlesData.h"

class Engine;
class ManagerCarInfo;
class Texture2D;

struct CarPackLook {
    BundleID pack = BundleID::bundle_none;
    std::vector<CarID> cars;   // back to front
    Color card;                // top of the card
    Color accent;              // the stripe and the rim
};

class CarPackPicture {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;

    static const std::vector<CarPackLook>& ShippedPacks();
    // The pack's cars on its card; a car missing from the catalogue is left out.
    static std::shared_ptr<Texture2D> Paint(const CarPackLook& look, const ManagerCarInfo* catalogue);
    // The card's colours alone, for the background behind the picture.
    static std::shared_ptr<Texture2D> PaintBackground(const CarPackLook& look);
    // The picture and background of every shipped pack, the cars read from the engine's car catalogue.
    static std::vector<ManagerBundlesData::BundleSprite> Pictures(Engine& engine);
};
