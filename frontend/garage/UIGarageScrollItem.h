// One card of the garage carousel: the car's miniature and its badges (ready to claim, new content, new car,
// padlock, dimming), kept in step with the car's saved state; it shows itself selected when its car is, and
// fades out whenever it leaves the visible band of the scroll view.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween_handle.h"
#include "platform/ui_events.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarID.h"

class CanvasGroup;
class CarInfo;
class RectTransform;
class RenderTexture;
class ScrollRect;
class UIGarageScroll;

class UIGarageScrollItem : public Component, public IPointerClickHandler {
public:
    enum class CanvasGroupAlphaState { none = 0, disabled = 1, enabled = 2 };
    static constexpr float kAnimateSeconds = 0.4f;
    static constexpr float kAnimateFromScale = 1.25f;

    void Init(CarInfo* carInfo, UIGarageScroll* scroll, int index);
    void OnPointerClick(PointerEventData& eventData) override;
    void UpdateAlertState();
    void UpdateFadeBG();
    void UpdateSelectedStatus(CarID id);
    void UpdateScroll(Vector2 position);
    void AnimateItem(float delay);

    Ref<UIGarageScroll> scroll;
    Ref<ScrollRect> scrolRect;
    Ref<RectTransform> rectTransform;
    CarInfo* carInfo = nullptr;   // the catalogue's, which outlives every card
    Ref<RawImage> spCarIconRaw;
    Ref<Text> lbCarName;
    Ref<GameObject> warningUnlockedParent, warngingNewContentParent, warningNewCar, selectedBG, lockedIcon, fadeBG;
    Ref<GameObject> editorObjets;
    Ref<Text> label_Editor_pos, label_Editor;
    int elementIndex = 0;
    Ref<CanvasGroup> canvasGroup;
    CanvasGroupAlphaState currentStuffState = CanvasGroupAlphaState::none;
    CanvasGroupAlphaState previousStuffState = CanvasGroupAlphaState::none;
    float alphaValue = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsMine(CarID car) const;
    void OnCarClaimed(CarID car);
    void OnCarOwned(CarID car);
    void OnBundlePurchased(bool success, BundleID pack);
    void UpdateItemFromId(CarID car);
    void OnPurchaseDone();
    void OnRenderTextureChanged(CarID car, std::shared_ptr<RenderTexture> picture);
    void Listen(bool listen);

    Tween fadeTween, scaleTween;
    bool listening = false;
};
