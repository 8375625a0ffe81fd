// One action button of the garage: drive, claim, buy (with the price and its currency icon) or drive back to
// the open world. Init gives it its label and its one tap action; a buy tap buys the car on the spot, first
// offering the car's pack when the player has nothing of any pack the car is in. A refused video-token buy
// alternates a hint on the button (first) with the store's free tab (second), per button for the screen's life.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/tween_handle.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/RequirementType.h"

class CanvasGroup;
class RectTransform;
class Requirement;
class UIGarage;
class ZavSequence;

enum class GarageButtonInteraction { Drive = 0, Claim = 1, Buy = 2, DriveWorkshop = 3 };

class UIGarageInteractionBtn : public Component {
public:
    static constexpr const char* DRIVE_KEY = "str_driveit";
    static constexpr const char* UNLOCK_KEY = "str_garage_car_claim_button";
    static constexpr const char* CREDIT_ICON_FORMAT = "<sprite=\"SpriteAtlas\" index=3> {0}";
    static constexpr const char* HARD_ICON_FORMAT = "<sprite=\"SpriteAtlas2\" index=3 color=#041119> {0}";
    static constexpr const char* VIDEO_ICON_FORMAT = "<sprite=\"SpriteAtlas2\" index=5 color=#25BEFF> {0}";
    static constexpr float kSlideUnits = 500.0f;
    static constexpr float kSlideSeconds = 0.5f;

    // `requirement` is needed for Buy only; without one the last currency stays.
    void Init(GarageButtonInteraction kind, const Requirement* requirement);
    void Buy();
    void BuySuccessfullCallback();
    void BuyCancelledCallback(int amount);
    void AnimateInteractionButton();
    void ShowTicketsFTUEButton();

    // The buy label of a price in a currency: its icon format filled with the grouped amount.
    static std::string PriceLabel(RequirementType currency, int amount);

    Ref<Button> interactionButton;
    Ref<Text> lbButton;
    Ref<ZavSequence> optionalSequence;
    // The soft-currency button doubles as the claim button: its object takes the name of what it does now.
    std::string buyObjectName, claimObjectName;
    GarageButtonInteraction kind = GarageButtonInteraction::Drive;
    RequirementType reqType = RequirementType::none;
    int aux = 0;
    bool hintPending = false;

protected:
    void Awake() override;

private:
    UIGarage* Garage();
    void Bind(void (UIGarageInteractionBtn::*action)());
    void DriveIt();
    void ClaimCar();
    void BackToGame();
    Routine HintRoutine();

    Ref<UIGarage> _iuGarage;
    Ref<RectTransform> _rectTransform;
    Ref<CanvasGroup> _canvasGroup;
    Vector2 _originPos;
    Tween slideTween, fadeTween;
    int price = 0;
};
