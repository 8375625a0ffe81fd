/*
 * Binds one card to a car and refreshes its badges, picture and visibility from events. Init
 * stores the car and the carousel, draws the first state and calls Listen, which adds or removes
 * the subscriptions as the card is enabled or disabled. Most handlers check the car's id with
 * IsMine and then go through UpdateAlertState or UpdateFadeBG, which read the state afresh from
 * the car and ManagerNewItems. UpdateScroll sets the alpha that AnimateItem later fades up to.
 */
#include "frontend/garage/UIGarageScrollItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/RemoteConfig.h"
#include "frontend/garage/UIGarageScroll.h"
#include "monetization/store/InAppsManager.h"
#include "platform/canvas.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/render_texture.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/tween_shortcuts.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/ui_widgets.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/CarConfig.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerNewItems.h"

namespace {
void Show(const Ref<GameObject>& object, bool visible)
{
    if (GameObject* present = object.get()) present->SetActive(visible);
}

bool IsDeveloperBuild()
{
    // Without a configuration the build does not count as a developer one.
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->device_type == RemoteConfig::DeviceType::developer;
}
}  // namespace

void UIGarageScrollItem::Init(CarInfo* car, UIGarageScroll* carousel, int index)
{
    scroll = carousel ? Ref<UIGarageScroll>(*carousel) : Ref<UIGarageScroll>();
    rectTransform = GetComponent<RectTransform>();
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    carInfo = car;
    elementIndex = index;
    if (Text* name = lbCarName.get(); name && car) name->SetText(car->prefabName);
    // A miniature still being rendered arrives through RenderTextureChanged; until then the card shows none.
    if (RawImage* picture = spCarIconRaw.get(); picture && car) {
        picture->SetTexture(car->GetSpriteRenderTexture());
        picture->SetEnabled(car->GetSpriteRenderTexture() != nullptr);
    }
    UpdateAlertState();
    const bool developer = IsDeveloperBuild();
    Show(editorObjets, developer);
    if (developer && car) {
        // The label counts from 1, the index from 0.
        if (Text* position = label_Editor_pos.get()) position->SetText(std::to_string(index + 1));
        if (Text* label = label_Editor.get()) {
            label->SetText(car->prefabName + "\nid: " + std::string(EnumName(car->carID).value_or("none")));
        }
    }
    if (carousel) {
        // Removing before adding keeps a single subscription when Init runs again on the same
        // card. It is done here because Listen returns at once if the card is already listening,
        // and would then not subscribe it to a carousel given only now.
        carousel->OnCarSelected.Remove(this, &UIGarageScrollItem::UpdateSelectedStatus);
        carousel->OnCarSelected.Add(this, &UIGarageScrollItem::UpdateSelectedStatus);
    }
    // OnEnable skips a card that has no car yet, so the first Init has to start the listening.
    Listen(true);
}

void UIGarageScrollItem::OnEnable()
{
    if (carInfo) Listen(true);
}

void UIGarageScrollItem::OnDisable()
{
    Listen(false);
}

void UIGarageScrollItem::Listen(bool listen)
{
    // The flag makes repeated calls harmless: Init and OnEnable can both ask to listen without
    // doubling a handler. Each Add below needs its matching Remove in the branch above it, or a
    // disabled card would go on receiving that event.
    if (listen == listening) return;
    listening = listen;
    if (!listen) {
        CarInfo_DAO::CarClaimed.Remove(this, &UIGarageScrollItem::OnCarClaimed);
        CarInfo_DAO::CarOwned.Remove(this, &UIGarageScrollItem::OnCarOwned);
        ManagerCarInfo::OnCarPurchased.Remove(this, &UIGarageScrollItem::UpdateItemFromId);
        ManagerBundlesData::OnBundlePurchased.Remove(this, &UIGarageScrollItem::OnBundlePurchased);
        ManagerCarInfo::RenderTextureChanged.Remove(this, &UIGarageScrollItem::OnRenderTextureChanged);
        // This handler is a lambda, with no member function to name it by, so it is removed by a
        // key made of this card and the number 1. The number must stay the same as in the Add
        // below.
        InAppsManager::PurchaseDone.Remove(EventKey::Explicit(static_cast<const Object*>(this), 1));
        if (ScrollRect* view = scrolRect.get()) view->onValueChanged.Remove(this, &UIGarageScrollItem::UpdateScroll);
        if (UIGarageScroll* carousel = scroll.get()) carousel->OnCarSelected.Remove(this, &UIGarageScrollItem::UpdateSelectedStatus);
        return;
    }
    CarInfo_DAO::CarClaimed.Add(this, &UIGarageScrollItem::OnCarClaimed);
    CarInfo_DAO::CarOwned.Add(this, &UIGarageScrollItem::OnCarOwned);
    ManagerCarInfo::OnCarPurchased.Add(this, &UIGarageScrollItem::UpdateItemFromId);
    ManagerBundlesData::OnBundlePurchased.Add(this, &UIGarageScrollItem::OnBundlePurchased);
    ManagerCarInfo::RenderTextureChanged.Add(this, &UIGarageScrollItem::OnRenderTextureChanged);
    InAppsManager::PurchaseDone.Add(*this, 1, [this](StoreItem, bool) { OnPurchaseDone(); });
    // The view is looked up once and kept, so the Remove above works on the same view that the
    // handler was added to.
    if (!scrolRect) scrolRect = GetComponentInParent<ScrollRect>();
    if (ScrollRect* view = scrolRect.get()) view->onValueChanged.Add(this, &UIGarageScrollItem::UpdateScroll);
    if (UIGarageScroll* carousel = scroll.get()) {
        // Init may already have subscribed this handler, so it is removed first to avoid being
        // called twice per selection.
        carousel->OnCarSelected.Remove(this, &UIGarageScrollItem::UpdateSelectedStatus);
        carousel->OnCarSelected.Add(this, &UIGarageScrollItem::UpdateSelectedStatus);
    }
}

void UIGarageScrollItem::OnPointerClick(PointerEventData&)
{
    if (UIGarageScroll* carousel = scroll.get()) carousel->SelectCar(this);
}

bool UIGarageScrollItem::IsMine(CarID car) const
{
    // A card without a car matches no id, so the handlers that ask here ignore events until a car
    // is set.
    return carInfo && carInfo->carID == car;
}

void UIGarageScrollItem::UpdateAlertState()
{
    // Both badges go off first and at most one comes back on: ready to claim wins over new
    // content, and new content is shown only for an owned car.
    Show(warningUnlockedParent, false);
    Show(warngingNewContentParent, false);
    const ManagerNewItems* news = ManagerNewItems::instance();
    if (carInfo && carInfo->IsReadyToClaim()) {
        Show(warningUnlockedParent, true);
    } else if (carInfo && carInfo->IsOwned() && news && news->CheckNewContentForCar(carInfo->carID)) {
        Show(warngingNewContentParent, true);
    }
    // The new-car badge is decided separately and can stand beside either of the two above.
    Show(warningNewCar, carInfo && news && news->CheckCarIsNew(carInfo->carID));
    UpdateFadeBG();
}

void UIGarageScrollItem::UpdateFadeBG()
{
    const bool owned = carInfo && carInfo->IsOwned();
    Show(fadeBG, !owned);
    // An owned car has neither dimming nor padlock, a claimable one is dimmed without a padlock,
    // and any other has both.
    Show(lockedIcon, !owned && !(carInfo && carInfo->IsReadyToClaim()));
}

// A pack bought with this card's car in it puts the ready-to-claim badge on.
void UIGarageScrollItem::OnBundlePurchased(bool success, BundleID pack)
{
    // The packs are listed in the car's price, so a car without one cannot belong to a purchase.
    if (!success || !carInfo || !carInfo->carPrice) return;
    const auto& packs = carInfo->carPrice->bundleIDs;
    if (std::find(packs.begin(), packs.end(), pack) != packs.end()) UpdateAlertState();
}

void UIGarageScrollItem::OnCarClaimed(CarID car)
{
    if (IsMine(car)) UpdateAlertState();
}

void UIGarageScrollItem::OnCarOwned(CarID car)
{
    // Only the dimming and the padlock are refreshed here; the other badges keep their state.
    if (IsMine(car)) UpdateFadeBG();
}

void UIGarageScrollItem::UpdateItemFromId(CarID car)
{
    if (IsMine(car)) UpdateAlertState();
}

void UIGarageScrollItem::OnRenderTextureChanged(CarID car, std::shared_ptr<RenderTexture> picture)
{
    RawImage* image = spCarIconRaw.get();
    // The event reaches every listening card, so pictures of other cars are dropped here.
    if (!IsMine(car) || !image) return;
    image->SetTexture(std::move(picture));
    image->SetEnabled(true);
}

void UIGarageScrollItem::OnPurchaseDone()
{
    // The subscription drops both the item and the flag of the event, so the card simply reads its
    // state again after each one.
    UpdateAlertState();
}

void UIGarageScrollItem::UpdateSelectedStatus(CarID id)
{
    // An id that is not this card's turns the background off, so one event both selects the new
    // card and clears the previous one.
    Show(selectedBG, IsMine(id));
}

// Visible while the card's centre lies within the band around the view's centre; the alpha is written only
// when the state changes.
void UIGarageScrollItem::UpdateScroll(Vector2)
{
    const ScrollRect* view = scrolRect.get();
    const UIGarageScroll* carousel = scroll.get();
    if (!view || !carousel) return;
    // The card's position is taken in the view's own space, the space visibleHalfWidth is given
    // in. With a half width of 11, an x of -10.5 or 11 is visible and 11.5 is not.
    const float x = view->transform().InverseTransformPoint(transform().position()).x;
    currentStuffState = std::fabs(x) <= carousel->visibleHalfWidth ? CanvasGroupAlphaState::enabled
                                                                 : CanvasGroupAlphaState::disabled;
    // The previous state starts as `none`, which is never computed above, so the first call always
    // writes the alpha.
    if (currentStuffState == previousStuffState) return;
    previousStuffState = currentStuffState;
    // The value is kept even without a canvas group, since AnimateItem uses it as the end of its
    // fade.
    alphaValue = currentStuffState == CanvasGroupAlphaState::enabled ? 1.0f : 0.0f;
    if (CanvasGroup* group = canvasGroup.get()) group->SetAlpha(alphaValue);
}

void UIGarageScrollItem::AnimateItem(float delay)
{
    // Earlier tweens are brought to their end before the start values are written, so they cannot
    // overwrite them.
    if (fadeTween) fadeTween.Complete();
    if (scaleTween) scaleTween.Complete();
    if (CanvasGroup* group = canvasGroup.get()) {
        // Alpha and scale take their start values at once and only the tweens wait for `delay`, so
        // the card stays invisible until its turn comes.
        group->SetAlpha(0.0f);
        fadeTween = DOFade(*group, alphaValue, kAnimateSeconds).SetDelay(delay).SetAutoKill(true);
        fadeTween.Play();
    }
    // The card shrinks from 1.25 to its normal size while it fades in, with the same delay and
    // length for both tweens.
    transform().SetLocalScale(Vector3::one() * kAnimateFromScale);
    scaleTween = DOScale(transform(), 1.0f, kAnimateSeconds).SetDelay(delay).SetAutoKill(true);
    scaleTween.Play();
}
