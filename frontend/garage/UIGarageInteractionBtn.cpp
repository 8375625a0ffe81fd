/*
 * Turns a button kind into a label, an object name and one click listener, and routes taps to the
 * UIGarage screen. Drive, claim and workshop taps are passed straight on. A buy tap attempts the
 * purchase itself through ManagerCarInfo, or leaves it to the UIGarageCarAlsoInBundle popup, and
 * reports a success back to the screen. Init has to come before the first tap, because it stores
 * the currency that Buy and its refusal path read later. The entrance slide is separate and
 * depends only on the components found in Awake.
 */
#include "frontend/garage/UIGarageInteractionBtn.h"

#include "frame/Conversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/garage/CameraCarPurchase.h"
#include "frontend/garage/CarPackOwnership.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/garage/UIGarageCarAlsoInBundle.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/UIStore.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/tween_ui_shortcuts.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/Requirement.h"
#include "ui/animation/ZavSequence.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"
#include "vehicle/car/CarStatus.h"

using DAREdovu::Utils::Conversor;

namespace {
const char* IconFormat(RequirementType currency)
{
    switch (currency) {
        case RequirementType::video_tokens: return UIGarageInteractionBtn::VIDEO_ICON_FORMAT;
        case RequirementType::hardCurrency: return UIGarageInteractionBtn::HARD_ICON_FORMAT;
        // Currencies other than video tokens and hard currency get the credit icon.
        default: return UIGarageInteractionBtn::CREDIT_ICON_FORMAT;
    }
}
}  // namespace

std::string UIGarageInteractionBtn::PriceLabel(RequirementType currency, int amount)
{
    std::string label = IconFormat(currency);
    // Replaces the three characters of the placeholder, which each icon format must contain.
    label.replace(label.find("{0}"), 3, Conversor::GetNumericFormat(amount));
    return label;
}

void UIGarageInteractionBtn::Awake()
{
    _rectTransform = GetComponent<RectTransform>();
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_rectTransform) _originPos = _rectTransform->anchoredPosition();
}

// Looks the screen up on each call and refreshes the stored reference; when navigation has no such
// screen, the last one known is returned, which may be null.
UIGarage* UIGarageInteractionBtn::Garage()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIGarage* garage = navigation ? navigation->GetScreen<UIGarage>() : nullptr) _iuGarage = *garage;
    return _iuGarage.get();
}

void UIGarageInteractionBtn::Init(GarageButtonInteraction buttonKind, const Requirement* requirement)
{
    Garage();
    kind = buttonKind;
    // Without a requirement, both the currency and the price keep their previous values.
    if (requirement) {
        reqType = requirement->requirementType;
        price = requirement->valueToFinish;
    }
    // Drive and workshop buttons take the buy name too; only Claim differs. An empty name leaves
    // the object's name as it is.
    const std::string& name = kind == GarageButtonInteraction::Claim ? claimObjectName : buyObjectName;
    if (!name.empty()) gameObject().SetName(name);
    switch (kind) {
        case GarageButtonInteraction::Drive:
            if (lbButton) lbButton->SetText(ZUNO::UI::UIUtils::LocalizedText(DRIVE_KEY));
            Bind(&UIGarageInteractionBtn::DriveIt);
            break;
        case GarageButtonInteraction::DriveWorkshop:
            if (lbButton) lbButton->SetText(ZUNO::UI::UIUtils::LocalizedText(DRIVE_KEY));
            Bind(&UIGarageInteractionBtn::BackToGame);
            break;
        case GarageButtonInteraction::Claim:
            if (lbButton) lbButton->SetText(ZUNO::UI::UIUtils::LocalizedText(UNLOCK_KEY));
            Bind(&UIGarageInteractionBtn::ClaimCar);
            break;
        case GarageButtonInteraction::Buy:
            if (lbButton) lbButton->SetText(PriceLabel(reqType, price));
            Bind(&UIGarageInteractionBtn::Buy);
            break;
    }
}

// Clears earlier listeners first, since Init runs again on the same button with another kind and
// one tap would otherwise trigger both the old and the new action.
void UIGarageInteractionBtn::Bind(void (UIGarageInteractionBtn::*action)())
{
    Button* button = interactionButton.get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.Add(this, action);
}

void UIGarageInteractionBtn::DriveIt()
{
    if (UIGarage* garage = Garage()) garage->DriveIt();
}

void UIGarageInteractionBtn::ClaimCar()
{
    if (UIGarage* garage = Garage()) garage->ClaimCar();
}

void UIGarageInteractionBtn::BackToGame()
{
    if (UIGarage* garage = Garage()) garage->BackToGame();
}

void UIGarageInteractionBtn::Buy()
{
    UIGarage* garage = Garage();
    CarInfo* car = garage ? garage->currentSelectedCarInfo() : nullptr;
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!car || !cars) return;
    // The pack offer comes before any money is spent. A car flagged as inside a bundle is still
    // bought directly when no pack is found for it or the player already has the first item of one
    // of them.
    if (car->carPrice->insideBundle) {
        const std::vector<CarBundle> packs = CarPackOwnership::PacksOf(*car->carPrice);
        bool anyHad = false;
        for (const CarBundle& pack : packs) anyHad = anyHad || CarPackOwnership::FirstItemHad(pack);
        UINavigationManager* navigation = UINavigationManager::instance();
        if (!packs.empty() && !anyHad && navigation) {
            // The popup takes over the chosen currency and makes the purchase itself, so this tap
            // ends here whether or not the popup appeared.
            if (auto* popup = navigation->ShowPopUp<UIGarageCarAlsoInBundle>()) popup->Init(car->carID, garage, reqType);
            return;
        }
    }
    if (cars->PurchaseCar(car->carID, reqType)) {
        BuySuccessfullCallback();
        return;
    }
    // Asks the price for the amount in the refused currency, which the shortfall popup shows.
    BuyCancelledCallback(car->carPrice->GetCurrencyToUnlock(reqType));
}

void UIGarageInteractionBtn::BuySuccessfullCallback()
{
    if (UIGarage* garage = Garage()) garage->OnCarBought();
}

void UIGarageInteractionBtn::BuyCancelledCallback(int amount)
{
    if (reqType != RequirementType::video_tokens) {
        UIGarage::ShowNeedMoreCredits(reqType, amount);
        return;
    }
    // The counter starts at 0, so refusal 1 plays the hint, refusal 2 opens the store and refusal
    // 3 plays the hint again.
    if (aux % 2 == 1) {
        UIGarage::OpenStoreFreeTab();
    } else {
        ShowTicketsFTUEButton();
    }
    ++aux;
}

void UIGarageInteractionBtn::ShowTicketsFTUEButton()
{
    // Further calls before the routine has run are dropped, so one frame starts one hint at most.
    if (hintPending) return;
    hintPending = true;
    StartRoutine(HintRoutine());
}

Routine UIGarageInteractionBtn::HintRoutine()
{
    // The hint plays a frame after the refusal, not within the tap itself.
    co_await NextFrame{};
    if (ZavSequence* hint = optionalSequence.get()) hint->PlaySequence();
    // Cleared even when no sequence is assigned, or later hints would stay blocked.
    hintPending = false;
}

// From 500 units to the right of where the button stands now back to it, fading in, 0.5 s each.
void UIGarageInteractionBtn::AnimateInteractionButton()
{
    // With the animation system off, the button keeps its position and alpha untouched.
    if (!ZavSequenceManager::IsSystemEnabled()) return;
    // A slide still running ends first, so its end, not a point on the way, is the resting place.
    if (slideTween) slideTween.Complete();
    if (fadeTween) fadeTween.Complete();
    if (RectTransform* rect = _rectTransform.get()) {
        // The resting place is read anew on each call, as layout may have moved the button since
        // Awake. At rest on x 120, it jumps to 620 and slides back to 120.
        _originPos = rect->anchoredPosition();
        rect->SetAnchoredPosition(_originPos + Vector2(kSlideUnits, 0.0f));
        slideTween = DOAnchorPos(*rect, _originPos, kSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true);
        slideTween.Play();
    }
    if (CanvasGroup* group = _canvasGroup.get()) {
        // Starts from fully transparent, so the button does not flash at the offset position
        // before the fade begins.
        group->SetAlpha(0.0f);
        fadeTween = DOFade(*group, 1.0f, kSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true);
        fadeTween.Play();
    }
}
