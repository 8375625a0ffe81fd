/*
 * Fills the menu's top bar from the player record and turns its buttons into navigation calls.
 * Awake looks the record up; Start, ConfigurePreShow and the record's change events then write the
 * counters through the same handlers. ConfigureTopBar applies one screen's setup and hands the
 * animated part to the sequences together with a running cycle number. It also stores the
 * placement that _GoToStore later passes to the store, and the title key from which OnLocalized
 * rewrites the title.
 */
#include "ui/animation/UITopbar.h"

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "platform/ui_layout.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "ui/animation/UITopbarSequences.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/TopbarBackSwap.h"
#include "ui/navigation/UINavigationManager.h"

#include <cstdio>

using DAREdovu::Utils::Conversor;

namespace {

void SetActive(const Ref<GameObject>& object, bool active)
{
    if (object) object->SetActive(active);
}

}  // namespace

// The record is looked up once and stays null when there is no player manager, which is why the
// methods that start from it check the pointer first.
void UITopbar::Awake()
{
    NavTopBar::Awake();
    if (ManagerPlayerData* players = ManagerPlayerData::instance()) {
        playerPersistentData = players->GetDefaultPlayerInfo().playerPersistentData;
    }
}

void UITopbar::Start()
{
    NavTopBar::Start();
    if (!playerPersistentData) return;
    OnCurrencyUpdated(playerPersistentData->totalSoftCurrency());
    OnHardCurrencyUpdated(playerPersistentData->totalHardCurrency());
    OnTotalDistanceChanged(playerPersistentData->totalMetersDriven());
}

void UITopbar::OnEnable()
{
    LocalizationManager::OnLocalized.Remove(this, &UITopbar::OnLocalized);
    LocalizationManager::OnLocalized.Add(this, &UITopbar::OnLocalized);
}

void UITopbar::OnDisable()
{
    LocalizationManager::OnLocalized.Remove(this, &UITopbar::OnLocalized);
    // Covers a bar that is disabled without a ConfigurePreHide, so the record does not go on
    // calling its handlers.
    Unsubscribe();
}

void UITopbar::ConfigureTopBar(UIStore::Placement placement, TopLeftButtonState topLeftButtonIcon, bool showDistance,
                               bool showVIP, bool showTickets, bool showRightElementsGroup, bool showVideoCoins,
                               const std::string& localizedTitleID, TopbarSequenceType sequenceType)
{
    (void)showTickets;
    // An undefined placement keeps the one from the previous configuration, so the store still
    // opens with the last real value.
    if (placement != UIStore::Placement::undefined) storePlacement = placement;
    SetActive(CurrencyParentVideoCoin, showVideoCoins);
    lastKeyToLocalize = localizedTitleID;
    UpdateTitleName(localizedTitleID);
    SetTopLeftButtonSprite(topLeftButtonIcon);
    if (backSwap) backSwap->ChangeBackButtonSprite(cycle, topLeftButtonIcon);
    SetShowProgressBar(true);
    SetShowStoreBar(showRightElementsGroup);
    UpdateVisibleProgressBar();
    if (topbarSequences) {
        // Progress is passed as true whatever the screen asks for; showDistance only switches
        // progressDistanceObject further down.
        topbarSequences->AnimateTopbar(sequenceType, cycle, true, showRightElementsGroup, showVIP,
                                       topLeftButtonIcon == TopLeftButtonState::SETTINGS);
    }
    // Raised only after backSwap and the sequences have both used the same number, so they agree
    // on the icon slot. The first configuration runs as cycle 0 and the second as cycle 1, which
    // swaps the slots.
    ++cycle;
    SetActive(progressDistanceObject, showDistance);
    ManagerPlayerData* players = ManagerPlayerData::instance();
    if (showDistance && players) OnDistanceUpdated(players->GetDefaultPlayerInfo().GetPlayerDistanceDrivenFormatted());
    SetActive(warningTomate, CheckForWarning());
    UpdateLayout();
}

void UITopbar::ConfigurePreShow()
{
    if (!playerPersistentData) return;
    Subscribe();
    WriteCounters();
    SetActive(vipObject, true);
}

void UITopbar::ConfigurePreHide() { Unsubscribe(); }

// Each handler is removed before it is added, so showing the bar again never subscribes it twice.
void UITopbar::Subscribe()
{
    Unsubscribe();
    PlayerInfo_DAO& record = *playerPersistentData;
    record.TotalSoftCurrencyChanged.Add(this, &UITopbar::OnCurrencyUpdated);
    record.TotalDistanceChanged.Add(this, &UITopbar::OnTotalDistanceChanged);
    record.TotalHardCurrencyChanged.Add(this, &UITopbar::OnHardCurrencyUpdated);
    record.TotalVideoCoinsChanged.Add(this, &UITopbar::OnVideoTokensUpdated);
}

void UITopbar::Unsubscribe()
{
    if (!playerPersistentData) return;
    PlayerInfo_DAO& record = *playerPersistentData;
    record.TotalSoftCurrencyChanged.Remove(this, &UITopbar::OnCurrencyUpdated);
    record.TotalDistanceChanged.Remove(this, &UITopbar::OnTotalDistanceChanged);
    record.TotalHardCurrencyChanged.Remove(this, &UITopbar::OnHardCurrencyUpdated);
    record.TotalVideoCoinsChanged.Remove(this, &UITopbar::OnVideoTokensUpdated);
}

// The change events only report later changes, so the current totals are written by hand here. The
// record must not be null; ConfigurePreShow checks it before calling.
void UITopbar::WriteCounters()
{
    OnCurrencyUpdated(playerPersistentData->totalSoftCurrency());
    OnTotalDistanceChanged(playerPersistentData->totalMetersDriven());
    OnHardCurrencyUpdated(playerPersistentData->totalHardCurrency());
    OnVideoTokensUpdated(playerPersistentData->totalVideoCoins());
}

void UITopbar::OnCurrencyUpdated(int quantity)
{
    if (currencyLabel) currencyLabel->SetText(Conversor::GetNumericFormat(quantity));
}

void UITopbar::OnHardCurrencyUpdated(int quantity)
{
    if (hardCurrency_label) hardCurrency_label->SetText(Conversor::GetNumericFormat(quantity));
}

void UITopbar::OnVideoTokensUpdated(int quantity)
{
    if (videoCoin_label) videoCoin_label->SetText(Conversor::GetNumericFormat(quantity));
}

// The record reports metres; the bar shows the display unit.
void UITopbar::OnTotalDistanceChanged(float metres) { OnDistanceUpdated(Conversor::FromMettersTotUnit(metres)); }

// Expects a value already converted to the display unit: 1.5 becomes "1.50", then a space and the
// unit name. strDistance is updated even when there is no label to show it.
void UITopbar::OnDistanceUpdated(float distance)
{
    char figures[32];
    std::snprintf(figures, sizeof figures, "%.2f", static_cast<double>(distance));
    strDistance = std::string(figures) + " " + Conversor::GetDistanceUnitBySystem();
    if (!distanceLabel) return;
    distanceLabel->SetText(strDistance);
    // The new text can have a different width, so the stats container is laid out again.
    UpdateLayout();
}

void UITopbar::UpdateTitleName(const std::string& localizationStringID)
{
    if (!screenTitle) return;
    const LocalizationManager* localization = LocalizationManager::instance();
    // Without a localization manager the key itself is shown as the title.
    screenTitle->SetText(localization ? localization->GetLocalizedText(localizationStringID) : localizationStringID);
}

void UITopbar::OnLocalized() { UpdateTitleName(lastKeyToLocalize); }

// SETTINGS opens the settings screen; HOME and BACK both take the navigation back, and differ only
// in the icon.
void UITopbar::TopLeftButtonAction()
{
    if (TopLeftButtonSprite() == TopLeftButtonState::SETTINGS) {
        if (settingsAudioEvent) settingsAudioEvent->ReproduceUISoundEffect();
        GoToSettings();
        return;
    }
    if (backAudioEvent) backAudioEvent->ReproduceUISoundEffect();
    if (UINavigationManager* navigation = Manager()) navigation->Back();
}

void UITopbar::GoToSettings()
{
    if (UINavigationManager* navigation = Manager()) navigation->ShowScreen(kSettingsScreen);
}

void UITopbar::GoToCheats()
{
    if (UINavigationManager* navigation = Manager()) navigation->ShowScreen(kCheatsScreen);
}

// The store is shown first because ShowScreen returns the instance that is then scrolled to the
// tab and given the placement. If it returns null, nothing more is done.
void UITopbar::_GoToStore(UIStore::ShopTabTypes type)
{
    UINavigationManager* navigation = Manager();
    if (!navigation) return;
    UIStore* store = navigation->ShowScreen<UIStore>();
    if (!store) return;
    store->ScrollRepositionByTab(type, true, storePlacement);
    store->SetPlacement(storePlacement);
}

// The handle doubles as a guard: while the routine is pending, a second call returns at once and
// neither restarts the sequence nor opens the store again.
void UITopbar::ShowVideoTokensFTUEButton()
{
    if (videoTokensFTUECoroutine) return;
    videoTokensFTUECoroutine = StartRoutine(VideoTokensFTUERoutine());
    _GoToStore(UIStore::ShopTabTypes::free);
}

Routine UITopbar::VideoTokensFTUERoutine()
{
    // Waiting a frame lets the store request made right after StartRoutine go through before the
    // sequence plays. It also means the handle has been assigned by the time it is cleared below.
    co_await NextFrame{};
    if (videoTokensFTUE) videoTokensFTUE->PlaySequence();
    videoTokensFTUECoroutine = {};
}

// Shows the popup only while there is still a car to unlock by distance.
void UITopbar::ShowProgressPopUp()
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    UINavigationManager* navigation = Manager();
    if (!cars || !navigation || !cars->GetNextCarToUnlockByDistance()) return;
    navigation->ShowPopUp(navigation->GetPopUp(kProgressPopUp));
}

void UITopbar::ToggleStoreButton(bool active) { SetActive(ButtonStore, active); }

// Any one of three sources is enough, tested in order: the stored flag being false, the record's
// tab warning, then the store screen's own warnings. A flag that was never saved reads as true and
// so raises no warning by itself.
bool UITopbar::CheckForWarning() const
{
    if (!ZAV_ObscuredPrefs::GetBool(UIStore::kTopbarWarningKey, true)) return true;
    if (playerPersistentData && playerPersistentData->tabWarningActive()) return true;
    UINavigationManager* navigation = UINavigationManager::instance();
    UIStore* store = navigation ? navigation->GetScreen<UIStore>() : nullptr;
    return store && store->GetAnyWarningEnabled();
}

// The rebuild runs a frame later, after the caller has finished changing texts and active states.
// Each call starts its own routine, so a configuration that shows the distance can rebuild twice.
void UITopbar::UpdateLayout() { StartRoutine(UpdateLayoutRoutine()); }

Routine UITopbar::UpdateLayoutRoutine()
{
    co_await NextFrame{};
    if (statsContainer) LayoutUtility::ForceRebuildLayoutImmediate(*statsContainer);
}

void UITopbar::UpdateVisibleProgressBar()
{
    SetActive(distancePanel, ShowProgressBar());
}
