// The pages of the interface test scene. Each step of the two screens can be held back and answered later, so a
// run can stand a change still at any step.
#pragma once

#include <functional>
#include <vector>

#include "ui/navigation/NavPopUp.h"
#include "ui/navigation/NavScreen.h"
#include "ui/navigation/NavToast.h"
#include "ui/navigation/NavTopBar.h"

class UiTestScreen : public NavScreen {
public:
    void ConfigureTopBars() override { ++topBarConfigurations; }
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;
    void NoScreensToShowOnBack() override { ++lastScreenCalls; }
    bool CanCloseScreen() override { return closable; }

    // Answers a held step now; false when none is held.
    bool ReleaseSetUp();
    bool ReleasePreShow();
    bool ReleasePreHide();

    bool holdSetUp = false;
    bool holdPreShow = false;
    bool holdPreHide = false;
    bool closable = true;
    int topBarConfigurations = 0;
    int lastScreenCalls = 0;

private:
    std::function<void()> heldSetUp;
    std::function<void()> heldPreShow;
    std::function<void()> heldPreHide;
};

class UiTestScreenA final : public UiTestScreen {};
class UiTestScreenB final : public UiTestScreen {};

class UiTestTopBar final : public NavTopBar {};

class UiTestPopUp final : public NavPopUp {};

// Belongs to the first screen.
class UiTestToast final : public NavToast {
public:
    void OnScreenShowed() override { ++screenShowedCalls; }
    void OnScreenHidden() override { ++screenHiddenCalls; }

    int screenShowedCalls = 0;
    int screenHiddenCalls = 0;
};
