// The garage's unlock decision: every run hides everything, then rebuilds the visible set from the car's saved
// record and price, so it may run after any change.
#include <typeinfo>

#include "frame/ManagerScenes.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "frontend/garage/CarBundleToast.h"
#include "frontend/garage/CarPackOwnership.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/garage/UIGarageInteractionBtn.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/render_texture.h"
#include "platform/tween.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/ui_layout.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/HardCurrencyReq.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/MetersReq.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/VideoTokenReq.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/widgets/AnimatedButton.h"

namespace {
// An unset reference is skipped, so a screen may lack the widget. The whole game object is
// switched off, not just the component.
template <class C>
void Hide(const Ref<C>& component)
{
    if (C* present = component.get()) present->gameObject().SetActive(false);
}

// The price is a list of alternatives, each a list of requirements, and an empty alternative
// counts as none: {{}, {}} answers false, {{}, {x}} answers true.
bool HasAlternatives(const CarConfig& price)
{
    for (const auto& alternative : price.requirements) {
        if (!alternative.empty()) return true;
    }
    return false;
}
}  // namespace

void UIGarage::UpdateCarRequirements()
{
    // Runs before the null test, so with no car selected nothing of the previous car's decision
    // stays on screen.
    HideDecision();
    const CarInfo* car = currentSelectedCarInfo();
    if (!car) return;
    // Both offers are tried before the ownership test, so a car pack offer can also show beside an
    // owned car, while ShowStarterPack itself turns owned cars down.
    ShowCarPackOffer(*car);
    if (ShowStarterPack(*car)) Hide(bundleBtn);   // the starter pack wins
    if (car->IsOwned()) {
        if (UIGarageInteractionBtn* play = playBtn.get()) {
            const ManagerScenes* scenes = ManagerScenes::instance();
            const bool backToDrive = scenes && scenes->overrideSpawnPoint;
            play->Init(backToDrive ? GarageButtonInteraction::DriveWorkshop : GarageButtonInteraction::Drive, nullptr);
            play->gameObject().SetActive(true);
            play->AnimateInteractionButton();
        }
        if (GameObject* customise = btnCustomizationObject.get()) customise->SetActive(true);
        if (AnimatedButton* customise = btnCustomization.get()) customise->Show();
        // An owned car gets no requirement rows and no buy or claim button.
        return;
    }
    ShowRequirements(*car);
}

// The later steps mostly switch widgets on and leave the rest alone, so a widget they can show has
// to be hidden here or it would linger from the last car.
void UIGarage::HideDecision()
{
    Hide(bundleBtn);
    Hide(interactionBtn);
    Hide(interactionBtn_hard);
    Hide(interactionBtn_videoToken);
    Hide(playBtn);
    if (GameObject* panel = requirementsPanel.get()) panel->SetActive(false);
    if (GameObject* customise = btnCustomizationObject.get()) customise->SetActive(false);
    if (GameObject* starter = starterPackBtn.get()) starter->SetActive(false);
}

// Shown while the player has none of the car's packs in full, configured with the first pack the configuration
// holds. Answers whether the offer shows.
bool UIGarage::ShowCarPackOffer(const CarInfo& car)
{
    CarBundleToast* toast = bundleBtn.get();
    if (!toast || !car.carPrice->insideBundle) return false;
    const std::vector<CarBundle> packs = CarPackOwnership::PacksOf(*car.carPrice);
    if (packs.empty()) return false;
    // One complete pack is enough to drop the offer: with packs A and B, having all of B hides it
    // even though A would be the one shown.
    for (const CarBundle& pack : packs) {
        if (CarPackOwnership::FullyHad(pack)) return false;
    }
    toast->gameObject().SetActive(true);
    UpdateCarPackOffer(packs.front().bundleID());
    if (ZavSequenceManager::IsSystemEnabled()) SlideIn(bundleRect.get(), bundleGroup.get(), bundleOriginPos);
    return true;
}

// Shown for a locked car that is the starter pack's own car while the offer runs and the pack was not bought.
bool UIGarage::ShowStarterPack(const CarInfo& car)
{
    GameObject* button = starterPackBtn.get();
    if (!button) return false;
    const InAppsManager* store = InAppsManager::instance();
    const auto* pack = store ? store->GetInappByItemID<InAppStarterPack>(StoreItem::starter_pack) : nullptr;
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* packCar = pack && cars ? cars->GetCarInfoByCarID(pack->carID) : nullptr;
    // The picture is refreshed whenever the pack's car is found, even if the button ends up hidden
    // below.
    if (RawImage* picture = starterPackCarRawImage.get(); picture && packCar) picture->SetTexture(packCar->GetSpriteRenderTexture());
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    TimeManager* clock = TimeManager::instance();
    TimeDataInfo* offer = clock ? clock->GetData() : nullptr;
    // The pointer tests stand before the members they guard, so a missing pack, clock data or
    // player record simply leaves the button hidden. Exactly zero ticks left counts as expired.
    const bool visible = !car.IsOwned() && !car.IsReadyToClaim() && pack && offer &&
                         offer->RemainingStarterPackTime().Ticks() > 0 && record && !record->starterPackConsumed() &&
                         pack->carID == car.carID;
    button->SetActive(visible);
    if (visible && ZavSequenceManager::IsSystemEnabled()) SlideIn(starterRect.get(), starterGroup.get(), starterOriginPos);
    return visible;
}

void UIGarage::ShowRequirements(const CarInfo& car)
{
    const bool ready = car.IsReadyToClaim();
    UIGarageRequirements* list = requirements.get();
    if (list) list->ClearRequirementList();
    bool anyRow = false;
    for (const auto& alternative : car.carPrice->requirements) {
        // Reset for each alternative, so each shows at most one challenge row: {challenge,
        // challenge, meters} gives two rows, and two alternatives with one challenge each also
        // give two.
        bool challengeShown = false;
        for (const auto& requirement : alternative) {
            if (!requirement) continue;
            // Compares the exact dynamic type, so a class derived from one of these requirements
            // would match none of the tests below.
            const std::type_info& kind = typeid(*requirement);
            const bool isChallenge = kind == typeid(ChallengeReq);
            if (kind == typeid(MetersReq) || (isChallenge && !challengeShown)) {
                if (list) list->AddRequirement(*requirement, car, car.currentPlayerInfo.get());
                challengeShown = challengeShown || isChallenge;
                anyRow = true;
                continue;
            }
            // Drops the further challenges of this alternative, and every price once the car can
            // be claimed, so that no buy button stands beside the claim button.
            if (isChallenge || ready) continue;
            // There is one button per kind of price, so if several alternatives use the same kind,
            // the last one read is the one on the button.
            if (kind == typeid(CurrencyReq)) ShowBuyButton(interactionBtn, *requirement);
            if (kind == typeid(HardCurrencyReq)) ShowBuyButton(interactionBtn_hard, *requirement);
            if (kind == typeid(VideoTokenReq)) ShowBuyButton(interactionBtn_videoToken, *requirement);
        }
    }
    // The claim button reuses interactionBtn. That cannot overwrite a price, because a ready car
    // skipped its prices above and a car without alternatives had none.
    if (ready || (!HasAlternatives(*car.carPrice) && car.carPrice->insideBundle)) ShowClaimButton();
    if (!anyRow || !list) return;
    list->UpdateUnlockStatus();
    list->AnimateUnlock();
    // A car still locked shows its panel at any completion, but a ready one only at full average
    // completion: at 80 the first shows it and the second does not.
    const bool panelShown = !ready || list->GetAverageCompletion() >= 100.0f;
    if (GameObject* panel = requirementsPanel.get()) panel->SetActive(panelShown);
}

void UIGarage::ShowBuyButton(const Ref<UIGarageInteractionBtn>& button, const Requirement& requirement)
{
    UIGarageInteractionBtn* present = button.get();
    if (!present) return;
    present->Init(GarageButtonInteraction::Buy, &requirement);
    // The routine belongs to this screen and waits a frame before it does anything, so it can be
    // started while the button is still inactive.
    RebuildLayoutAndAnimate(*present);
    present->gameObject().SetActive(true);
}

void UIGarage::ShowClaimButton()
{
    UIGarageInteractionBtn* claim = interactionBtn.get();
    if (!claim) return;
    claim->Init(GarageButtonInteraction::Claim, nullptr);
    RebuildLayoutAndAnimate(*claim);
    claim->gameObject().SetActive(true);
}

// Resolves the id through a throwaway price that holds nothing else, which lets PacksOf do the
// lookup. If no pack comes back, the toast keeps what it showed before.
void UIGarage::UpdateCarPackOffer(BundleID bundleId)
{
    CarBundleToast* toast = bundleBtn.get();
    if (!toast) return;
    CarConfig lookup;
    lookup.bundleIDs = {bundleId};
    const std::vector<CarBundle> packs = CarPackOwnership::PacksOf(lookup);
    if (!packs.empty()) toast->ConfigureToast(packs.front());
}

void UIGarage::RebuildLayoutAndAnimate(UIGarageInteractionBtn& button)
{
    // The routine outlives this call, so it gets a Ref that it can test again after the wait
    // instead of the plain reference.
    StartRoutine(RebuildLayoutAndAnimateRoutine(Ref<UIGarageInteractionBtn>(button)));
}

Routine UIGarage::RebuildLayoutAndAnimateRoutine(Ref<UIGarageInteractionBtn> button)
{
    co_await NextFrame{};
    RectTransform* inner = requirements_spCuad.get();
    RectTransform* parent = inner ? inner->parentRect() : nullptr;
    // The rebuild starts two levels above requirements_spCuad. If a level is missing only the
    // rebuild is skipped, and the button still animates.
    if (RectTransform* grandparent = parent ? parent->parentRect() : nullptr) {
        LayoutUtility::ForceRebuildLayoutImmediate(*grandparent);
    }
    if (button) button->AnimateInteractionButton();
}

// From 500 units to the left of its resting place back to it, fading in, 0.5 s each.
void UIGarage::SlideIn(RectTransform* rect, CanvasGroup* group, Vector2 origin)
{
    if (rect) {
        // The resting place is passed in rather than read from the rect, so a slide restarted
        // halfway still ends where it should. With x at rest 120 it starts from -380.
        rect->SetAnchoredPosition(origin - Vector2(kOfferSlideUnits, 0.0f));
        DOAnchorPos(*rect, origin, kOfferSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true).Play();
    }
    if (group) {
        group->SetAlpha(0.0f);
        DOFade(*group, 1.0f, kOfferSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true).Play();
    }
}
