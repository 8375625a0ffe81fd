/*
 * Grants one request per garage visit: a shared flag is set by the first request and cleared when
 * a scene event reports the garage.
 */
#include "monetization/ads/InterstitialRuleGarage.h"

#include "frame/ManagerScenes.h"

namespace Refactor {
namespace {
void InterstitialRuleGarageOnScene(Scenes scene)
{
    if (scene == Scenes::LA_01_GarageMenu_01) InterstitialRuleGarage::interstitialInGarageWasShown = false;
}
}  // namespace

InterstitialRuleGarage::InterstitialRuleGarage()
{
    interstitialInGarageWasShown = false;
    ManagerScenes::MainSceneLoaded.Add(EventKey::Explicit(this), InterstitialRuleGarageOnScene);
    // Both scene events are heard, so the flag is cleared whichever way the garage is loaded.
    ManagerScenes::AdditiveSyncSceneLoaded.Add(EventKey::Explicit(this), InterstitialRuleGarageOnScene);
}

InterstitialRuleGarage::~InterstitialRuleGarage()
{
    ManagerScenes::MainSceneLoaded.Remove(EventKey::Explicit(this));
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(EventKey::Explicit(this));
}

bool InterstitialRuleGarage::EvaluateCondition()
{
    if (interstitialInGarageWasShown) return false;
    // The chance is used up by the request itself, whether or not an ad is then shown.
    interstitialInGarageWasShown = true;
    return true;
}

}  // namespace Refactor
