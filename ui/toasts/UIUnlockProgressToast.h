// A screen-bound toast of a car's unlock progress: a radial gauge and a counting percentage, and at 100 % a
// congratulation that stays until the toast is closed. No code path of the game shows it yet.
#pragma once

#include <vector>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "playerdata/CarID.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/NavToast.h"

class UINumberIncrementEffect;

class UIUnlockProgressToast : public NavToast {
public:
    // percentage 0..1; exactly 1 keeps the toast open.
    void ConfigureToastAndPlay(CarID car, float percentage);
    void GoToGarage();
    // 0 in, 1 roll, 2 in extended; other values play nothing.
    void LaunchSound(int sound);
    void ConfigurePreHide() override;
    void OnScreenShowed() override {}
    void OnScreenHidden() override {}

    Ref<ZavSequence> inSequence, unlockCompleteSequence;
    std::vector<Ref<RectTransform>> contents;
    Ref<Image> spRadialFill;
    Ref<RawImage> spCarThumbnail;
    Ref<UINumberIncrementEffect> lblPercentage;
    Ref<CanvasGroup> lblTitleProgress, lblTitleCongrats;
    std::vector<Vector2> initialPanelPositions;
    CarID carID = CarID::car_000;
    float _timeToClose = 0.0f;

protected:
    void Awake() override;

private:
    void ShowCarPicture();
    void RestoreInitialState();
};
