/*
 * Lets a test run pause a screen's set-up, pre-show or pre-hide. With its hold flag set, a step
 * stores the base class call together with its callback, and the matching release method makes
 * that call later.
 */
#include "content/testscenes/UiTestPages.h"

namespace {
bool Release(std::function<void()>& held)
{
    if (!held) return false;
    // Emptied before the call, so a step that is held again while the answer runs is kept and not
    // wiped afterwards.
    std::function<void()> answer = std::move(held);
    held = nullptr;
    answer();
    return true;
}
}  // namespace

void UiTestScreen::ConfigureScreen(SetUpCallback callback)
{
    if (!holdSetUp) {
        NavScreen::ConfigureScreen(std::move(callback));
        return;
    }
    // Holding again before a release replaces the stored call, and the earlier callback is
    // dropped.
    heldSetUp = [this, callback = std::move(callback)]() mutable { NavScreen::ConfigureScreen(std::move(callback)); };
}

void UiTestScreen::ConfigurePreShow(ScreenCallback callback)
{
    if (!holdPreShow) {
        NavScreen::ConfigurePreShow(std::move(callback));
        return;
    }
    heldPreShow = [this, callback = std::move(callback)]() mutable { NavScreen::ConfigurePreShow(std::move(callback)); };
}

void UiTestScreen::ConfigurePreHide(ScreenCallback callback)
{
    if (!holdPreHide) {
        NavScreen::ConfigurePreHide(std::move(callback));
        return;
    }
    heldPreHide = [this, callback = std::move(callback)]() mutable { NavScreen::ConfigurePreHide(std::move(callback)); };
}

bool UiTestScreen::ReleaseSetUp() { return Release(heldSetUp); }
bool UiTestScreen::ReleasePreShow() { return Release(heldPreShow); }
bool UiTestScreen::ReleasePreHide() { return Release(heldPreHide); }
