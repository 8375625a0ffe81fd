/*
 * Turns a challenge ID into the text of an entry panel, and a press of its button into a loaded
 * challenge scene. FillInfo keeps the ID that the entry uses later, so it has to run first. The
 * press switches input off and asks for an interstitial; a closed ad, a failed one, an exception
 * or no ad system lead to the same ClickEntryCallback. That step drops the ad listeners, checks
 * the driving state, stores where the car comes back and loads the scene.
 */
#include "ui/toasts/UIChallengeToast.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "actionphase/challenges/ChallengeInfo.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

using DAREdovu::Utils::Conversor;
using Refactor::TorvaneAds;

namespace {

constexpr float kReturnLift = 0.3f;   // metres above the car where it comes back after the challenge
constexpr const char* kEnteringBreadcrumb = "#CHALLENGE# entering";

}  // namespace

// FillInfo passes -1 as the score when nothing is saved. Destruction goes by the sign of the
// score, while radar and trial go by the completed flag and show zero or dashes without it.
std::string UIChallengeToast::BestResultText(ChallengeType type, float score, bool completed,
                                             const std::string& labelBefore)
{
    switch (type) {
    case ChallengeType::destruction:
        // Rounds to the nearest whole number, halves to even in the default rounding mode: 1250.5
        // shows 1250, and -1 shows 0.
        return LocalizationManager::TextOf("str_challenge_best_score") + ": " +
               (score >= 0.0f ? std::to_string(static_cast<long long>(std::nearbyint(score))) : "0");
    case ChallengeType::radar: {
        const std::string unit = Conversor::GetSpeedUnitBySystem();
        // Rounded down, so a converted speed of 99.9 shows 99.
        const int speed = static_cast<int>(std::floor(Conversor::FromMettersTotUnit(score, true, false)));
        return LocalizationManager::TextOf("str_challenge_best_speed") + ": " + (completed ? std::to_string(speed) : "0") + unit;
    }
    case ChallengeType::trial:
        return LocalizationManager::TextOf("str_challenge_best_time") + ": " +
               (completed ? Conversor::GetTimerMinutesSecondsMilisecondsFormat(score) : "--:--:--");
    case ChallengeType::none: break;
    }
    if (!completed) return "---";
    char figures[32];
    std::snprintf(figures, sizeof figures, "%g", static_cast<double>(score));
    return labelBefore + figures;
}

void UIChallengeToast::FillInfo(ChallengeID challengeID)
{
    // Stored before the lookup, so ClickEntryCallback sees this ID even when no challenge is found
    // for it and the labels keep their former text.
    _currentChallengeID = challengeID;
    ManagerChallengeData* challenges = ManagerChallengeData::instance();
    const ChallengeInfo* challenge = challenges ? challenges->GetChallengeByID(challengeID) : nullptr;
    if (!challenge) return;
    if (lbTrial) lbTrial->SetText(LocalizationManager::TextOf(challenge->challengeNameKey));
    const ChallengeInfo_DAO* saved = challenge->challengePersistentData;
    const float score = saved ? saved->score() : -1.0f;
    const bool completed = saved && saved->completed();
    if (header) header->SetActive(completed);
    // A kind without a sprite gives null, and the test below then leaves the icon as it was.
    const std::shared_ptr<Sprite> icon = challenge->challengeType == ChallengeType::destruction ? destructionSprite
                                         : challenge->challengeType == ChallengeType::radar     ? radarSprite
                                         : challenge->challengeType == ChallengeType::trial     ? trialSprite
                                                                                                : nullptr;
    if (challengeIcon && icon) challengeIcon->SetSprite(icon);
    if (lbTrialTime) lbTrialTime->SetText(BestResultText(challenge->challengeType, score, completed, lbTrialTime->text()));
}

void UIChallengeToast::ClickEntryButton()
{
    // Off before the ad request, so the button cannot be pressed again while the ad is on its way.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) {
        ClickEntryCallback();
        return;
    }
    try {
        using Unit = InterstitialController::InterstitialAdUnit;
        // Both listeners are in place before the show request, so an outcome reported during that
        // call is not missed.
        ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                            &UIChallengeToast::ClickEntryCallback, false);
        ads->SetSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                                  &UIChallengeToast::InterstitialRequestFailedCallback, false);
        ads->ShowInterstitial(Unit::Common, Network_Analytic_Placement::i_challenge_start,
                              [self = Ref<UIChallengeToast>(this)] {
                                  if (self) self->ClickEntryCallback();
                              });
    } catch (const std::exception& error) {
        // A failing ad system does not keep the player out: the entry goes on, and
        // ClickEntryCallback removes whatever was registered before the throw.
        engine().log().Warning(std::string("ClickEntryButton fail!! ") + error.what());
        ClickEntryCallback();
    }
}

void UIChallengeToast::InterstitialRequestFailedCallback(const AdError& error)
{
    (void)error;
    ClickEntryCallback();
}

void UIChallengeToast::StopListening()
{
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) return;
    using Unit = InterstitialController::InterstitialAdUnit;
    // The arguments mirror the registration in ClickEntryButton; a change to the unit, the methods
    // or the flag belongs in both places.
    ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                           &UIChallengeToast::ClickEntryCallback, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                                 &UIChallengeToast::InterstitialRequestFailedCallback, false);
}

// The entry blocked input before it knew whether anything would load; a path that loads nothing gives it back.
void UIChallengeToast::GiveInputBack()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
}

std::string UIChallengeToast::ChallengeName() const
{
    return std::string(EnumName(_currentChallengeID).value_or("none"));
}

void UIChallengeToast::Breadcrumb(const std::string& message) const
{
    const ManagerErrors::Metadata metadata{{"challenge", ChallengeName()}, {"message", message}};
    ManagerErrors::BreadcrumbMessage(kEnteringBreadcrumb, ManagerErrors::BreadcrumbType::Error, &metadata);
}

void UIChallengeToast::ClickEntryCallback()
{
    // Comes before the returns below, because a listener left behind could run this entry again
    // when a later interstitial closes.
    StopListening();
    const ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    // The state is tested here as well as after a wait, because the drive may have left play while
    // the ad was up. An ID of none means no challenge has been filled in.
    if (!logic || logic->gameState != ActionPhaseLogic::GameState::PlayMode || _currentChallengeID == ChallengeID::none) {
        GiveInputBack();
        return;
    }
    ManagerScenes* scenes = ManagerScenes::instance();
    // The return spot is the car's present place, slightly lifted: a car at height 10 comes back
    // at 10.3 with the same rotation. Without a car the challenge still loads, but no spot is
    // stored.
    if (const GameObject* playerCar = logic->PlayerCar.get()) {
        CarSpawnPoint back;
        back.globalPosition = playerCar->transform().position() + Vector3::up() * kReturnLift;
        back.globalRotation = playerCar->transform().rotation();
        back.loadMapSector = false;
        back.cameFrom = CarSpawnPointType::ActionPhase;
        if (scenes) {
            // The flag and the point are set together; UIProgressToast::LeaveChallenge clears the
            // flag when a car is claimed during a challenge.
            scenes->overrideSpawnPoint = true;
            scenes->spawnPoint = back;
        }
    } else {
        Breadcrumb("Failed to override spawning position.");
    }
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        navigation->CloseAllToasts();
        ToggleCarDashboard(true);
    }
    if (!scenes) {
        Breadcrumb("ManagerScenes' instance is null... that's weird...");
        GiveInputBack();
        return;
    }
    scenes->LoadAdditiveScene(ManagerScenes::GetChallengeSceneToLoad(_currentChallengeID));
}
