/*
 * Fills the offer button from one pack and keeps its timer text current. ConfigureToast sets
 * picture, colours and discount on each call, and starts the countdown when the pack is the
 * limited one. The countdown rewrites the timer until OnDisable stops it, so a button that is
 * enabled again counts only after another ConfigureToast.
 */
#include "frontend/garage/CarBundleToast.h"

#include <cstdio>

#include "frame/InternetTimeUtility.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/CarBundle.h"
#include "ui/widgets/UIUtils.h"

std::string CarBundleToast::TimeToMidnight(const DateTime& localTime)
{
    // At 18:52:51 local time the subtraction leaves 5 h 7 min 9 s, shown as 05H:07M:09S.
    const TimeSpan left(kTicksPerDay - localTime.TimeOfDay().Ticks());
    char text[32];
    std::snprintf(text, sizeof text, "%02dH:%02dM:%02dS", left.Hours(), left.Minutes(),
                  left.Seconds());
    return text;
}

std::string CarBundleToast::DiscountText(int percentage)
{
    return std::to_string(percentage) + "% " + ZUNO::UI::UIUtils::LocalizedText(kDiscountTagKey);
}

void CarBundleToast::ConfigureToast(const CarBundle& carBundle)
{
    const BundleID id = carBundle.bundleID();
    for (const BundleSprite& entry : bundleSprites) {
        if (entry.bundleId != id) continue;
        if (Image* picture = carPackImage.get()) picture->SetSprite(entry.sprite);
        break;
    }
    // Pack ids count from 1; an id past the colours, or none, keeps the images' colours.
    const int colourIndex = static_cast<int>(id) - 1;
    if (colourIndex >= 0 && colourIndex < static_cast<int>(bundleColors.size())) {
        for (const Ref<Image>& image : bgImages) {
            if (Image* present = image.get()) present->SetColor(bundleColors[static_cast<std::size_t>(colourIndex)]);
        }
    }
    if (Text* discount = lbDiscount.get()) discount->SetText(DiscountText(carBundle.standardDiscountPercentage));
    // With no provider set the pack counts as not limited, and bundle_none is ruled out first so
    // that a provider answering none cannot match it.
    const bool limited = id != BundleID::bundle_none && limitedOfferPack && limitedOfferPack() == id;
    if (GameObject* tag = limittedOffer.get()) tag->SetActive(limited);
    if (!limited) return;
    if (Text* discount = lbDiscount.get()) discount->SetText(DiscountText(carBundle.limitedDiscountPercentage));
    // A countdown still running is kept, so configuring twice does not leave two routines writing
    // the same label.
    if (!countdownCoroutine || !countdownCoroutine.IsRunning()) countdownCoroutine = StartRoutine(Countdown());
}

Routine CarBundleToast::Countdown()
{
    for (;;) {
        co_await WaitForSecondsRealtime{1.0f};
        // Looked up on each tick, so a clock that appears later is picked up; until then the text
        // stays as it was.
        const InternetTimeUtility* clock = engine().FindObjectOfType<InternetTimeUtility>();
        if (Text* timer = lbTimmer.get(); timer && clock) {
            timer->SetText(TimeToMidnight(clock->GetTimeFromInternetPlusLocalTimenZone()));
        }
    }
}

void CarBundleToast::OnDisable()
{
    if (countdownCoroutine) StopRoutine(countdownCoroutine);
    countdownCoroutine = {};
}
