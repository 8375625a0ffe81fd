/*
 * Carries out the profile setters that do more than store a value. The three balances share a
 * helper that stays silent when nothing changes, while the volumes and graphics quality share one
 * that raises its event each time. The only explicit save request here comes from the soft
 * currency getter, when it converts an old balance.
 */
#include "playerdata/PlayerInfo_DAO.h"

#include "playerdata/ManagerSaveGame.h"
#include "monetization/ads/TorvaneAds.h"

void PlayerInfo_DAO::SetTotalMetersDriven(float value)
{
    SetTotalMetersDrivenDontCheck(value);
    TotalDistanceChanged.Raise(value);
}

void PlayerInfo_DAO::SetTotalMetersDrivenDontCheck(float value)
{
    // Compared before the halves are overwritten, because totalMetersDriven() sums them.
    if (value != totalMetersDriven()) SetDirty(true);
    // 1500 metres are stored as 750 and 750.
    _totalMetersDriven_low = value / 2;
    _totalMetersDriven_high = value / 2;
}

int PlayerInfo_DAO::totalSoftCurrency()
{
    // Old halves of 3 and 4 become 70, which replaces the stored soft currency instead of being
    // added to it. A sum of zero or less is left alone, and no change event is raised.
    if (_totalCurrency_low + _totalCurrency_high > 0) {
        _totalSoftCurrency = (_totalCurrency_low + _totalCurrency_high) * 10;
        // Cleared before the save, so the balance is converted once and the saved record no longer
        // carries it.
        _totalCurrency_low = 0;
        _totalCurrency_high = 0;
        SetDirty(true);
        if (ManagerSaveGame* manager = ManagerSaveGame::instance()) manager->SaveGame(false);
    }
    return _totalSoftCurrency;
}

void PlayerInfo_DAO::SetTotalSoftCurrency(int value)
{
    SetTotal(_totalSoftCurrency, value, TotalSoftCurrencyChanged);
}

void PlayerInfo_DAO::SetTotalHardCurrency(int value)
{
    SetTotal(_totalHardCurrency, value, TotalHardCurrencyChanged);
}

void PlayerInfo_DAO::SetTotalVideoCoins(int value)
{
    SetTotal(_totalVideoCoins, value, TotalVideoCoinsChanged);
}

void PlayerInfo_DAO::SetTotal(int& field, int value, const Event<int>& changed)
{
    if (field == value) return;
    SetDirty(true);
    // Stored before the event, so a listener that calls the getter sees the new balance.
    field = value;
    changed.Raise(field);
}

void PlayerInfo_DAO::SetMusicVolume(float value)
{
    SetVolume(_musicVolume, value, MusicVolumeChange);
}

void PlayerInfo_DAO::SetSfxVolume(float value)
{
    SetVolume(_SfxVolume, value, SfxVolumeChange);
}

void PlayerInfo_DAO::SetUiSfxVolume(float value)
{
    SetVolume(_UiSfxVolume, value, UiSfxVolumeChange);
}

void PlayerInfo_DAO::SetGraphicQualitySetting(float value)
{
    SetVolume(_GraphicQualitySetting, value, GraphicQualityChange);
}

void PlayerInfo_DAO::SetVolume(float& field, float value, const Event<float>& changed)
{
    SetChanged(field, value);
    changed.Raise(field);
}

void PlayerInfo_DAO::SetUnits(UnitSystem value)
{
    SetChanged(_units, value);
    UnitSystemChanged.Raise();
}

void PlayerInfo_DAO::SetHasRemoveAds(bool value)
{
    SetChanged(_hasRemoveAds, value);
    // False stores the flag but does not turn ads back on; true calls DisableAds even if the flag
    // was already set.
    if (!value) return;
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) ads->DisableAds();
}

