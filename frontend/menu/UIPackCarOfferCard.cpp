/*
 * Keeps the starter-pack countdown current and tells the carousel whether the card applies. Both
 * answers come from Remaining, which asks the time manager afresh on each call. OnScreenShowed
 * turns the ticking on for the home screen and off for another, and Update does the periodic
 * refresh while it is on.
 */
#include "frontend/menu/UIPackCarOfferCard.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "frontend/menu/UIEconomyScroll.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "platform/engine.h"
#include "platform/ui_text.h"
#include "ui/navigation/UINavigationManager.h"

TimeSpan UIPackCarOfferCard::Remaining()
{
    TimeManager* clock = TimeManager::instance();
    TimeDataInfo* data = clock ? clock->GetData() : nullptr;
    // No clock or no data gives a zero span, which IsActive treats as an offer that has run out.
    return data ? data->RemainingStarterPackTime() : TimeSpan{};
}

bool UIPackCarOfferCard::IsActive() { return scrollItem && scrollItem->visible && Remaining().Ticks() > 0; }

std::string UIPackCarOfferCard::CountdownText(const TimeSpan& remaining)
{
    // Days are folded into the hours and nothing is zero-padded: 1 day, 2 hours, 3 minutes and 4
    // seconds reads 26h 3m 4s.
    return "<b>" + std::to_string(static_cast<long long>(remaining.TotalHours())) + "</b>h <b>" +
           std::to_string(remaining.Minutes()) + "</b>m <b>" + std::to_string(remaining.Seconds()) + "</b>s ";
}

void UIPackCarOfferCard::OnElapsedTime()
{
    timeSpan = Remaining();
    if (Text* label = lbTimer.get()) label->SetText(CountdownText(timeSpan));
}

void UIPackCarOfferCard::OnScreenShowed(NavScreen* screen)
{
    popUpAcive = dynamic_cast<UIMainMenu*>(screen) != nullptr;
    // Refreshes at once, so the label does not show an old time until the next tick.
    if (popUpAcive) OnElapsedTime();
}

void UIPackCarOfferCard::Update()
{
    if (!popUpAcive) return;
    _timer -= engine().time().deltaTime();
    if (_timer > 0.0f) return;
    OnElapsedTime();
    // The overshoot of the last frame is dropped, but no error builds up because the text comes
    // from the clock, not from this timer.
    _timer = 1.0f;
}

void UIPackCarOfferCard::ClickAction()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    if (auto* popup = navigation->ShowPopUp<UIStarterPackPopUp>()) popup->placement = InAppsManager::Placements_Purchase::scroll_main_menu;
    ManagerAnalytics::FireMenuScrollClicked(UIEconomyScroll::ScrollTypeName(UIEconomyScroll::scrollType::starter_pack));
}

void UIPackCarOfferCard::OnEnable()
{
    UIEconomyScrollElement::OnEnable();
    UINavigationManager::ScreenShowed.Add(this, &UIPackCarOfferCard::OnScreenShowed);
}

void UIPackCarOfferCard::OnDisable()
{
    UIEconomyScrollElement::OnDisable();
    UINavigationManager::ScreenShowed.Remove(this, &UIPackCarOfferCard::OnScreenShowed);
    popUpAcive = false;
}
