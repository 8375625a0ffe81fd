// The player profile's saved record. Setters mark the record dirty when they change it (some always do), and
// raise the change events listed with them. The game logic around it lives in PlayerInfo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/DateTimeField.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/UnitSystem.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "playerdata/CarID.h"
#include "playerdata/ControlType.h"
#include "playerdata/DAO.h"
#include "playerdata/social/ManagerSocial.h"

// The fields are public, and writing one directly skips both the dirty mark and the events, so a
// change that must be saved or announced goes through its setter. The setters add no range check
// of their own, so callers pass values that are already valid. Reading is not entirely passive
// either: totalSoftCurrency() is not const, because it may rewrite three fields and request a
// save.
class PlayerInfo_DAO : public DAO {
public:
    // SaveGameReset recognises this record's files by this text followed by an underscore, so
    // changing it also changes which files a reset deletes.
    static constexpr std::string_view kRecordType = "PlayerInfo_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    // Raised with the new balance, and only when it differs from the stored one. Converting an old
    // balance inside totalSoftCurrency() does not raise it, so a display should read the getter
    // once at the start.
    Event<int> TotalSoftCurrencyChanged;
    Event<int> TotalHardCurrencyChanged;
    Event<int> TotalVideoCoinsChanged;
    // Carries the whole total as passed to SetTotalMetersDriven, not the metres added.
    // SetTotalMetersDrivenDontCheck stores the same total without raising it.
    Event<float> TotalDistanceChanged;
    // Carries no value. Listeners read units(), which has already been set when this is raised.
    Event<> UnitSystemChanged;
    // This event and the three below are raised even for an unchanged value, so a listener must
    // not call the matching setter from its handler: the two would call each other without end.
    Event<float> MusicVolumeChange;
    Event<float> SfxVolumeChange;
    Event<float> UiSfxVolumeChange;
    Event<float> GraphicQualityChange;

    int zonesVisitedMask() const { return _zonesVisitedMask; }
    // Replaces the whole mask. To add a bit, combine it with the current value first: 5 | 2 gives
    // 7, while passing 2 alone would drop the bits of 5.
    void SetZonesVisitedMask(int value) { SetChanged(_zonesVisitedMask, value); }
    bool garageVisited() const { return _garageVisited; }
    void SetGarageVisited(bool value) { SetChanged(_garageVisited, value); }
    bool hasBoughtSomething() const { return _hasBoughtSomething; }
    void SetHasBoughtSomething(bool value) { SetChanged(_hasBoughtSomething, value); }

    // Kept as two halves whose sum is the value; the setter raises TotalDistanceChanged even when unchanged.
    float totalMetersDriven() const { return _totalMetersDriven_low + _totalMetersDriven_high; }
    void SetTotalMetersDriven(float value);
    // Gives the same result as totalMetersDriven(); only the setters of the two names differ, in
    // whether they raise the event.
    float totalMetersDrivenDontCheck() const { return totalMetersDriven(); }
    void SetTotalMetersDrivenDontCheck(float value);

    // Folds a balance of the old format (two halves in units of ten) into the soft currency first.
    int totalSoftCurrency();
    void SetTotalSoftCurrency(int value);
    // Another name for the same balance in the same unit. The factor of ten applies only to the
    // old halves, not to a value passed here.
    void SetTotalCurrency(int value) { SetTotalSoftCurrency(value); }
    // The collected and spent amounts are separate counters. Setting the soft currency does not
    // touch them, so code that earns or spends has to update them itself.
    int collectedCurrency() const { return _collectedCurrency; }
    void SetCollectedCurrency(int value) { SetChanged(_collectedCurrency, value); }
    int spentCurrency() const { return _spentCurrency; }
    void SetSpentCurrency(int value) { SetChanged(_spentCurrency, value); }
    int totalHardCurrency() const { return _totalHardCurrency; }
    void SetTotalHardCurrency(int value);
    int totalVideoCoins() const { return _totalVideoCoins; }
    void SetTotalVideoCoins(int value);
    // Tokens and coins are one balance here, with one field and one event.
    void SetTotalVideoTokens(int value) { SetTotalVideoCoins(value); }

    CarID selectedCar() const { return _selectedCar; }
    void SetSelectedCar(CarID value) { SetChanged(_selectedCar, value); }
    // Refers to the field itself, so it shows later changes and must not be kept longer than the
    // record lives.
    const std::string& languageCode() const { return _languageCode; }
    // Taken by value and moved on, so a caller that hands over a temporary avoids copying the
    // text.
    void SetLanguageCode(std::string value) { SetChanged(_languageCode, std::move(value)); }

    // The volumes and the quality setting raise their event with the stored value, changed or not.
    float musicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value);
    float SfxVolume() const { return _SfxVolume; }
    void SetSfxVolume(float value);
    float UiSfxVolume() const { return _UiSfxVolume; }
    void SetUiSfxVolume(float value);
    float GraphicQualitySetting() const { return _GraphicQualitySetting; }
    void SetGraphicQualitySetting(float value);
    UnitSystem units() const { return _units; }
    void SetUnits(UnitSystem value);
    ::ControlType controlType() const { return _controlType; }
    void SetControlType(::ControlType value) { SetChanged(_controlType, value); }

    int megaSkinBoughtCount() const { return _megaSkinBoughtCount; }
    void SetMegaSkinBoughtCount(int value) { SetChanged(_megaSkinBoughtCount, value); }
    int tiresBoughtCount() const { return _tiresBoughtCount; }
    void SetTiresBoughtCount(int value) { SetChanged(_tiresBoughtCount, value); }
    int carPaintingsBoughtCount() const { return _carPaintingsBoughtCount; }
    void SetCarPaintingsBoughtCount(int value) { SetChanged(_carPaintingsBoughtCount, value); }
    int tirePaintingsBoughtCount() const { return _tirePaintingsBoughtCount; }
    void SetTirePaintingsBoughtCount(int value) { SetChanged(_tirePaintingsBoughtCount, value); }
    ManagerSocial::LoginSocialStatus logStatus() const { return _logStatus; }
    void SetLogStatus(ManagerSocial::LoginSocialStatus value) { SetChanged(_logStatus, value); }
    ManagerAnalytics::Camera_Use cameraUse() const { return _cameraUse; }
    void SetCameraUse(ManagerAnalytics::Camera_Use value) { SetChanged(_cameraUse, value); }
    bool hasDrivenACar() const { return _hasDrivenACar; }
    void SetHasDrivenACar(bool value) { SetChanged(_hasDrivenACar, value); }
    bool hasRemoveAds() const { return _hasRemoveAds; }
    // Setting it switches banners and interstitials off at once, through the ads facade.
    void SetHasRemoveAds(bool value);

    // From here to SetProgressRecovered the setters use SetAlways, so storing an equal value still
    // marks the record dirty. Calling one of them repeatedly therefore keeps asking for a save.
    bool starterPackConsumed() const { return _starterPackConsumed; }
    void SetStarterPackConsumed(bool value) { SetAlways(_starterPackConsumed, value); }
    bool rateUsclicked() const { return _rateUsclicked; }
    void SetRateUsclicked(bool value) { SetAlways(_rateUsclicked, value); }
    int rateUsShowedTimes() const { return _rateUsShowedTimes; }
    void SetRateUsShowedTimes(int value) { SetAlways(_rateUsShowedTimes, value); }
    int playerSessions() const { return _playerSessions; }
    // Stores the count as given and does not increment it: counting one more session on a fresh
    // record means passing 1 + 1 = 2.
    void SetPlayerSessions(int value) { SetAlways(_playerSessions, value); }
    // No value and an empty list are different states, and a caller must check for a value before
    // using the list.
    const std::optional<std::vector<int>>& bundleOffersOrder() const { return _bundleOffersOrder; }
    void SetBundleOffersOrder(std::optional<std::vector<int>> value)
    {
        SetAlways(_bundleOffersOrder, std::move(value));
    }
    int lastBundleWarning() const { return _lastBundleWarning; }
    void SetLastBundleWarning(int value) { SetAlways(_lastBundleWarning, value); }
    bool tabWarningActive() const { return _tabWarningActive; }
    void SetTabWarningActive(bool value) { SetAlways(_tabWarningActive, value); }
    bool progressRecovered() const { return _progressRecovered; }
    void SetProgressRecovered(bool value) { SetAlways(_progressRecovered, value); }
    // A purchase was granted that the player had not started in that run (reported again at a start).
    bool purchases_recovered() const { return _purchases_recovered; }
    void SetPurchasesRecovered(bool value) { SetChanged(_purchases_recovered, value); }
    // Only the moment is stored. Whether the cooldown has passed is for the caller to work out.
    const DateTime& videoChainItemCooldown() const { return _videoChainItemCooldown; }
    void SetVideoChainItemCooldown(const DateTime& value) { SetChanged(_videoChainItemCooldown, value); }
    const DateTime& fullChainCooldown() const { return _fullChainCooldown; }
    void SetFullChainCooldown(const DateTime& value) { SetChanged(_fullChainCooldown, value); }

    int _zonesVisitedMask = 0;
    bool _garageVisited = false;
    bool _hasBoughtSomething = false;
    // The setter writes equal halves, but the getter relies only on their sum: loaded halves of
    // 700 and 800 still read as 1500.
    float _totalMetersDriven_low = 0;
    float _totalMetersDriven_high = 0;
    // Apart from what Fields may load into them, this class only sets these two to zero, in
    // totalSoftCurrency().
    int _totalCurrency_low = 0;
    int _totalCurrency_high = 0;
    // Out of date while the old halves still have a positive sum, so read it through
    // totalSoftCurrency() and not directly.
    int _totalSoftCurrency = 0;
    int _collectedCurrency = 0;
    int _spentCurrency = 0;
    int _totalHardCurrency = 0;
    int _totalVideoCoins = 0;
    CarID _selectedCar = CarID::car_001;
    std::string _languageCode;
    float _musicVolume = 1;
    float _SfxVolume = 1;
    float _UiSfxVolume = 1;
    float _GraphicQualitySetting = 0;
    UnitSystem _units = UnitSystem::Metric;
    ::ControlType _controlType = ::ControlType::Default_buttons;
    int _megaSkinBoughtCount = 0;
    int _tiresBoughtCount = 0;
    int _carPaintingsBoughtCount = 0;
    int _tirePaintingsBoughtCount = 0;
    ManagerSocial::LoginSocialStatus _logStatus = ManagerSocial::LoginSocialStatus::default_value;
    ManagerAnalytics::Camera_Use _cameraUse = ManagerAnalytics::Camera_Use::default_exterior;
    bool _hasDrivenACar = false;
    bool _hasRemoveAds = false;
    bool _starterPackConsumed = false;
    bool _rateUsclicked = false;
    int _rateUsShowedTimes = 0;
    // Starts at 1, so a fresh record already counts one session.
    int _playerSessions = 1;
    // This field and the next have no getter or setter. Code that changes them directly has to
    // mark the record dirty itself.
    int _offerRemoveAdshowed = 0;
    std::optional<std::string> _userIDAuthToken;
    std::optional<std::vector<int>> _bundleOffersOrder;
    int _lastBundleWarning = 0;
    bool _tabWarningActive = false;
    bool _progressRecovered = false;
    bool _purchases_recovered = false;
    // The earliest possible time, so a cooldown that was never set compares as long past.
    DateTime _videoChainItemCooldown = DateTime::MinValue();
    DateTime _fullChainCooldown = DateTime::MinValue();

    // Hands each saved field to the visitor as a name and a reference, so one list can serve a
    // visitor that reads the fields and one that fills them. A new field must be added here as
    // well as declared, or visitors will not see it. The names are part of what a visitor sees:
    // renaming one can cut the field off from data stored under the old name.
    template <class V>
    void Fields(V& v)
    {
        // The base record's fields come first, ahead of this class's own.
        DAO::Fields(v);
        v("_zonesVisitedMask", _zonesVisitedMask);
        v("_garageVisited", _garageVisited);
        v("_hasBoughtSomething", _hasBoughtSomething);
        v("_totalMetersDriven_low", _totalMetersDriven_low);
        v("_totalMetersDriven_high", _totalMetersDriven_high);
        // Kept in the list so that an old balance can reach totalSoftCurrency(), and so that the
        // zeros written after the conversion are visited too. If the zeros were not saved, the
        // same balance could be converted again after a load.
        v("_totalCurrency_low", _totalCurrency_low);
        v("_totalCurrency_high", _totalCurrency_high);
        v("_totalSoftCurrency", _totalSoftCurrency);
        v("_collectedCurrency", _collectedCurrency);
        v("_spentCurrency", _spentCurrency);
        v("_totalHardCurrency", _totalHardCurrency);
        v("_totalVideoCoins", _totalVideoCoins);
        v("_selectedCar", _selectedCar);
        v("_languageCode", _languageCode);
        v("_musicVolume", _musicVolume);
        v("_SfxVolume", _SfxVolume);
        v("_UiSfxVolume", _UiSfxVolume);
        v("_GraphicQualitySetting", _GraphicQualitySetting);
        v("_units", _units);
        v("_controlType", _controlType);
        v("_megaSkinBoughtCount", _megaSkinBoughtCount);
        v("_tiresBoughtCount", _tiresBoughtCount);
        v("_carPaintingsBoughtCount", _carPaintingsBoughtCount);
        v("_tirePaintingsBoughtCount", _tirePaintingsBoughtCount);
        v("_logStatus", _logStatus);
        v("_cameraUse", _cameraUse);
        v("_hasDrivenACar", _hasDrivenACar);
        v("_hasRemoveAds", _hasRemoveAds);
        v("_starterPackConsumed", _starterPackConsumed);
        v("_rateUsclicked", _rateUsclicked);
        v("_rateUsShowedTimes", _rateUsShowedTimes);
        v("_playerSessions", _playerSessions);
        v("_offerRemoveAdshowed", _offerRemoveAdshowed);
        v("_userIDAuthToken", _userIDAuthToken);
        v("_bundleOffersOrder", _bundleOffersOrder);
        v("_lastBundleWarning", _lastBundleWarning);
        v("_tabWarningActive", _tabWarningActive);
        v("_progressRecovered", _progressRecovered);
        v("_videoChainItemCooldown", _videoChainItemCooldown);
        v("_fullChainCooldown", _fullChainCooldown);
        // Visited after the two cooldowns although it is declared before them. Keep this order for
        // any visitor that depends on position.
        v("_purchases_recovered", _purchases_recovered);
    }

private:
    // Raises the event whether or not the value changed. The event must be the one that belongs to
    // the field, since nothing checks the pairing.
    void SetVolume(float& field, float value, const Event<float>& changed);
    // Returns without marking or raising when the value is equal, unlike SetVolume.
    void SetTotal(int& field, int value, const Event<int>& changed);
};
