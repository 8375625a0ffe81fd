/*
 * Shows one cheats page at a time and applies the player page's cheats to the profile, the cars
 * and the debug clock. Each tab method lights its button and calls ShowTab, which swaps the pages
 * and broadcasts "UpdateInfo"; OnMessage answers that by rereading the figures. Currency and
 * distance cheats go through DebugTopUps and then refresh the texts themselves.
 */
#include "frontend/menu/UICheats.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "frame/ManagerDebug.h"
#include "frontend/menu/UICheatsBtnImage.h"
#include "platform/game_object.h"
#include "platform/culture.h"
#include "platform/ui_graphics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "reporting/devtools/DebugTopUps.h"
#include "ui/animation/UITopbar.h"

namespace {
void LightTabButtons(GameObject& screen, UICheatsBtnImage::CheatsImage lit)
{
    for (UICheatsBtnImage* button : screen.GetComponentsInChildren<UICheatsBtnImage>(true)) {
        if (Image* image = button->GetComponent<Image>()) image->SetEnabled(button->cheatsImageType == lit);
    }
}
}  // namespace

void UICheats::Start()
{
    NavScreen::Start();
    // ShowTab hides just the pages listed here, so a new page must be added or it would stay
    // visible beside the others.
    tabs = {bluePrintCanvas, challengeCanvas, generalCanvas};
}

void UICheats::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::undefined, UITopbar::TopLeftButtonState::BACK, true, true, false,
                                true, true, kTitleKey, topBarSequenceType);
    }
}

void UICheats::ConfigurePostShow(ScreenCallback callback)
{
    // GeneralTab normally refreshes the figures too, through the broadcast, but not when its page
    // is unset, so they are read here first.
    UpdateInfo();
    GeneralTab();
    NavScreen::ConfigurePostShow(std::move(callback));
}

void UICheats::GeneralTab()
{
    LightTabButtons(gameObject(), UICheatsBtnImage::CheatsImage::Player);
    ShowTab(generalCanvas);
}

void UICheats::BluePrintTab()
{
    LightTabButtons(gameObject(), UICheatsBtnImage::CheatsImage::BluePrints);
    ShowTab(bluePrintCanvas);
}

void UICheats::ChallengeTab()
{
    LightTabButtons(gameObject(), UICheatsBtnImage::CheatsImage::Challenges);
    ShowTab(challengeCanvas);
}

void UICheats::ShowTab(const Ref<Canvas>& page)
{
    // Every page goes off first, the wanted one included. The raycaster is switched together with
    // its canvas, so a hidden page takes no touches. With an empty page reference all stay hidden
    // and no one is notified.
    for (const Ref<Canvas>& tab : tabs) {
        Canvas* canvas = tab.get();
        if (!canvas) continue;
        canvas->SetEnabled(false);
        if (auto* raycaster = canvas->GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(false);
    }
    Canvas* shown = page.get();
    if (!shown) return;
    shown->SetEnabled(true);
    if (auto* raycaster = shown->GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(true);
    NewTabShowed.Raise(shown);
    gameObject().BroadcastMessage("UpdateInfo");
}

bool UICheats::OnMessage(std::string_view message)
{
    if (message != "UpdateInfo") return false;
    UpdateInfo();
    return true;
}

void UICheats::UpdateInfo()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) return;
    if (Text* currency = currencyText.get()) currency->SetText(std::to_string(record->totalSoftCurrency()));
    // Stored in metres and shown in kilometres: 1500 m becomes 1.5.
    if (Text* kilometres = kilometersText.get()) kilometres->SetText(DefaultText(record->totalMetersDriven() / 1000.0f));
}

void UICheats::AddCurrency(int amount)
{
    DebugTopUps::AddSoftCurrency(amount);
    UpdateInfo();
}

void UICheats::AddDistance(int amount)
{
    // The amount is in kilometres, so 5 adds 5000 m. The double factor keeps the product out of
    // integer range limits.
    DebugTopUps::AddMeters(1000.0 * amount);
    UpdateInfo();
}

void UICheats::AddTimeOffset(int hours)
{
    // Offsets add up: 24 and then -2 leave 22 hours. The value is static, so it outlives this
    // screen.
    ManagerDebug::DebugOffsetTime = ManagerDebug::DebugOffsetTime + TimeSpan::FromHours(hours);
    if (Text* offset = hoursOffsetText.get()) offset->SetText(ManagerDebug::DebugOffsetTime.ToString());
}

void UICheats::ClaimCar(CarID car)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    CarInfo* info = cars ? cars->GetCarInfoByCarID(car) : nullptr;
    // Ids without car info or saved data are passed over, which lets UnlockAndClaimAll try every
    // id.
    if (!info || !info->carPersistentData) return;
    info->carPersistentData->SetReadyToClaim(false, CarInfo_DAO::UnlockReason::conditions_completed);
    info->carPersistentData->SetOwned(true);
}

void UICheats::UnlockAndClaimAll()
{
    AddDistance(1000);
    const int names = static_cast<int>(std::size(EnumNames<CarID>::kNames));
    // Uses each name's index as the id, so it relies on CarID values running from 0 without gaps.
    for (int id = 0; id < names; ++id) ClaimCar(static_cast<CarID>(id));
    AddCurrency(10000);
}
