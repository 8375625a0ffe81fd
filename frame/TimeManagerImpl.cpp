/*
 * Ties the clock to the saved application record: the stored last time seeds the clock before the
 * internet-time helper starts, and each new day raises the stored day count until the component is
 * disabled.
 */
#include "frame/TimeManagerImpl.h"

#include "frame/InternetTimeUtility.h"
#include "playerdata/DAO_ApplicationData.h"

void TimeManagerImpl::Initialize(std::function<void()> onInitialize)
{
    TimeManager::OnEnable();   // listens to the internet events, as whenever the clock becomes active
    // Removing before adding keeps a repeated Initialize from counting one new day twice.
    OnNewDay.Remove(this, &TimeManagerImpl::AddPlayedDay);
    OnNewDay.Add(this, &TimeManagerImpl::AddPlayedDay);
    // Comes before FinishInitialize because Load returns early once the service counts as
    // initialised.
    Load();
    if (InternetTimeUtility* utility = internetTimeUtiliy.get()) utility->CustomInit();
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void TimeManagerImpl::Load()
{
    if (initialized()) return;
    timeDataInfo = std::make_unique<TimeDataInfo>();
    timeDataInfo->GetSavedGame();
    SetLastDateTime(timeDataInfo->persistentData->lastDateTime.GetDateTime());
}

void TimeManagerImpl::Save()
{
    if (!initialized() || !timeDataInfo || !timeDataInfo->persistentData) return;
    timeDataInfo->persistentData->SetLastTime(lastDateTime());
}

void TimeManagerImpl::AddPlayedDay()
{
    if (timeDataInfo && timeDataInfo->persistentData) ++timeDataInfo->persistentData->playedDays;
}

void TimeManagerImpl::OnDisable()
{
    TimeManager::OnDisable();
    OnNewDay.Remove(this, &TimeManagerImpl::AddPlayedDay);
}
