// The garage's car-pack offer button: the picture, colour and discount of one car pack, and, while the pack is
// today's limited offer, the time left to local midnight, counted down once per real second.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/datetime.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/BundleID.h"

class CarBundle;
class Sprite;

struct BundleSprite {
    BundleID bundleId = BundleID::bundle_none;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> bgSprite;
};

class CarBundleToast : public Component {
public:
    static constexpr const char* kDiscountTagKey = "str_garage_discount_tag";

    void ConfigureToast(const CarBundle& carBundle);
    // "HHH:MMM:SSS" of the time left until midnight after `localTime`, two digits each ("05H:07M:09S").
    static std::string TimeToMidnight(const DateTime& localTime);
    // "35% " + the localised tag.
    static std::string DiscountText(int percentage);

    // The pack on today's limited offer; none while no one answers.
    static inline std::function<BundleID()> limitedOfferPack;

    std::vector<Color> bundleColors;   // index = pack id - 1
    Ref<Image> carPackImage;
    std::vector<Ref<Image>> bgImages;
    Ref<Text> lbDiscount;
    Ref<GameObject> limittedOffer;
    Ref<Text> lbTimmer;
    std::vector<BundleSprite> bundleSprites;

protected:
    void OnDisable() override;

private:
    Routine Countdown();

    RoutineHandle countdownCoroutine;
};
