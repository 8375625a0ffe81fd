// The car-unlocked page shown over the purchase celebration. While the camera part plays it only lets the
// player skip (back ends the animation early and is then ignored on this showing); once it has ended it shows
// the collection count, plays the collection animation and offers to customise the new car or leave it for
// later. Both ways leave through the celebration's finishing step, which asks for an interstitial first.
#pragma once

#include <string>

#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavScreen.h"

class CameraCarPurchase;
class UICarPurchaseAnimation;

class UICameraCarPurchase : public NavScreen {
public:
    bool CanCloseScreen() override;
    void ConfigureTopBars() override {}
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

    void NofityStartAnimation() { canClose = false; }
    void ShowCustomizationEntry();
    void NotifyEndAnimation() { canClose = true; }
    void SkipCameraPurchase();
    void OnClickCustomization();
    void OnClickLater();
    void OnPopupClosed();

    bool canClose = true;
    Ref<GameObject> customizationEntry;
    Ref<Text> totalCarsLabel;
    std::string countFormat = "{0}/{1}";
    Ref<CameraCarPurchase> cameraCarPurchase;
    Ref<UICarPurchaseAnimation> animationController;
    Ref<Button> btnCustomize, btnClaim;

private:
    void UnbindButtons();
};
