/*
 * Ties a rewarded button to the remote configuration and manages how it appears. Subscribing
 * either runs RemoteConfigReady at once or registers it for later, and a completed video reads the
 * remote amount afresh to report and grant it. SetVisibility records the wanted state, and
 * ApplyVisibility puts that state on `Contents`, at once or when the out sequence completes.
 */
#include "monetization/ads/UIRewardButtonRemote.h"

#include <sstream>

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "monetization/store/UIBonification.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "ui/navigation/UINavigationManager.h"

void UIRewardButtonRemote::SubscriptionEvents()
{
    UIRewardButton::SubscriptionEvents();
    const RemoteConfig* config = RemoteConfig::instance();
    // Registered even when the configuration is already initialised, so a set read later refreshes
    // the label a second time.
    if (!config || !config->isRemoteConfigReaded) {
        RemoteConfig::RemoteConfigReaded.Remove(this, &UIRewardButtonRemote::RemoteConfigReady);
        RemoteConfig::RemoteConfigReaded.Add(this, &UIRewardButtonRemote::RemoteConfigReady);
    }
    if (config && config->initialized()) {
        RemoteConfigReady();
        return;
    }
    // The pointer names a virtual method, so the event runs a subclass's override of
    // RemoteConfigReady where there is one.
    RemoteConfig::RemoteConfigInitialized.Remove(this, &UIRewardButtonRemote::RemoteConfigReady);
    RemoteConfig::RemoteConfigInitialized.Add(this, &UIRewardButtonRemote::RemoteConfigReady);
}

void UIRewardButtonRemote::UnsubscriptionEvents()
{
    UIRewardButton::UnsubscriptionEvents();
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIRewardButtonRemote::RemoteConfigReady);
    StopWaitingForInitialization();
}

void UIRewardButtonRemote::StopWaitingForInitialization()
{
    RemoteConfig::RemoteConfigInitialized.Remove(this, &UIRewardButtonRemote::RemoteConfigReady);
}

float UIRewardButtonRemote::RemoteReward()
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Until the remote data exists the reward is 0, for the label, the report and the grant alike.
    return config && config->inGameData ? config->inGameData->remoteParams.currency_reward : 0.0f;
}

std::string UIRewardButtonRemote::RemoteRewardText()
{
    std::ostringstream text;
    // The stream drops trailing zeros, so 250.0 becomes "250" while 12.5 stays "12.5".
    text << RemoteReward();
    return text.str();
}

void UIRewardButtonRemote::RemoteConfigReady()
{
    StopWaitingForInitialization();
    if (lbAmount) lbAmount->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(static_cast<int>(RemoteReward())));
    FurtherConfigOnRemoteConfigReady();
}

void UIRewardButtonRemote::SpecificIncentivizedCompleted()
{
    SetRewardInfo(RewardedType::currency, RemoteRewardText());
    // The cast cuts off a fraction: a remote value of 12.5 grants 12.
    const int amount = static_cast<int>(RemoteReward());
    ManagerPlayerData* players = ManagerPlayerData::instance();
    if (players && players->profilePlayerInfo) {
        players->profilePlayerInfo->AddCurrency(amount, PlayerInfo::CurrencyInputSource::video_reward);
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    UIBonification* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr;
    // The currency has been added by now, so a popup that cannot open does not cost the player the
    // reward.
    if (!popup) return;
    popup->SetupCurrency(UIBonification::currencyType::softCurrency, amount, 0,
                         UIBonification::BonificationTrigger::Video_Reward, true, 0, nullptr);
}

void UIRewardButtonRemote::OnScreenShowed(NavScreen* screen)
{
    if (!MatchesScreen(screen)) return;
    // Back to undecided before the availability step, so that a show made by that step counts as
    // new and raises RewardButtonShowed again.
    lastVisible = -1;
    AvailabilityStep(IsVideoLoaded());
}

void UIRewardButtonRemote::SetVisibility(bool visible)
{
    // Read before `lastVisible` is overwritten. A repeated show raises no second event, though it
    // still plays the in sequence.
    const bool wasShown = lastVisible == 1;
    visibility = visible;
    lastVisible = visible ? 1 : 0;
    if (visible && !wasShown) RewardButtonShowed.Raise(rewardedPlacement);
    if (visible || !OutSequence) {
        ApplyVisibility();
        if (visible && InSequence) InSequence->PlaySequence();
        return;
    }
    // The hide is only queued here, and `Contents` keeps its look until the sequence completes.
    // Removing first keeps two hides in a row from queuing twice.
    OutSequence->OnSequenceComplete.Remove(this, &UIRewardButtonRemote::ApplyVisibility);
    OutSequence->OnSequenceComplete.Add(this, &UIRewardButtonRemote::ApplyVisibility);
}

void UIRewardButtonRemote::ApplyVisibility()
{
    // Also cancels a queued hide when a show comes first. The method reads `visibility` and takes
    // no argument, so the latest request wins.
    if (OutSequence) OutSequence->OnSequenceComplete.Remove(this, &UIRewardButtonRemote::ApplyVisibility);
    if (!Contents) return;
    Contents->SetAlpha(visibility ? 1.0f : 0.0f);
    Contents->SetInteractable(visibility);
    Contents->SetBlocksRaycasts(visibility);
}
