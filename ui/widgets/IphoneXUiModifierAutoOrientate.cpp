/*
 * Keeps each listed element at its recorded anchored position plus a shift chosen by its corner
 * and the current orientation. Awake records the positions and the inset, and the two routines
 * then reapply the layout through ChangeElementPositions. Toast events only flip the lock flag,
 * which is read at the next layout pass.
 */
#include "ui/widgets/IphoneXUiModifierAutoOrientate.h"

#include <algorithm>

#include "platform/engine.h"
#include "ui/toasts/CIGVRToast.h"
#include "ui/widgets/DeviceScreen.h"

namespace {
const char* OrientationName(ScreenOrientation orientation)
{
    switch (orientation) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return "";
}
}  // namespace

void IphoneXUiModifierAutoOrientate::Awake()
{
    safeArea = DeviceScreen(engine()).safeArea();
    leftDiff = safeArea.x;
    rightDiff = 0.0f;
    amountOfElements = static_cast<int>(elementsIWantOutOfSfeArea.size());
    // Each element gets an entry, a zero one when its rect is missing, so both lists share the
    // same indices.
    anchoredPositions.clear();
    for (const auto& element : elementsIWantOutOfSfeArea) {
        anchoredPositions.push_back(element.rect ? element.rect->anchoredPosition() : Vector2{});
    }
    // Removing before adding keeps a single subscription if Awake runs again.
    CIGVRToast::onToastShow.Remove(this, &IphoneXUiModifierAutoOrientate::Lock);
    CIGVRToast::onToastShow.Add(this, &IphoneXUiModifierAutoOrientate::Lock);
    CIGVRToast::ToastFinished.Remove(this, &IphoneXUiModifierAutoOrientate::Unlock);
    CIGVRToast::ToastFinished.Add(this, &IphoneXUiModifierAutoOrientate::Unlock);
}

void IphoneXUiModifierAutoOrientate::OnDestroy()
{
    CIGVRToast::onToastShow.Remove(this, &IphoneXUiModifierAutoOrientate::Lock);
    CIGVRToast::ToastFinished.Remove(this, &IphoneXUiModifierAutoOrientate::Unlock);
}

void IphoneXUiModifierAutoOrientate::Start()
{
    StartRoutine(FirstLayout());
}

void IphoneXUiModifierAutoOrientate::OnEnable()
{
    StartRoutine(RelayoutLoop());
}

void IphoneXUiModifierAutoOrientate::OnDisable()
{
    // Stops FirstLayout too if it is still waiting; RelayoutLoop starts over with a full wait when
    // the component is enabled again.
    StopAllRoutines();
}

Routine IphoneXUiModifierAutoOrientate::FirstLayout()
{
    co_await NextFrame{};
    ChangeElementPositions();
}

Routine IphoneXUiModifierAutoOrientate::RelayoutLoop()
{
    for (;;) {
        co_await WaitForSeconds{kRelayoutSeconds};
        ChangeElementPositions();
    }
}

Vector2 IphoneXUiModifierAutoOrientate::Displacement(IphoneXUiModifier::OutOfSafeAreaStruct::Corner corner) const
{
    using Corner = IphoneXUiModifier::OutOfSafeAreaStruct::Corner;
    // With a left inset of 132, LandscapeRight moves Left elements by -132 and Right ones by
    // rightDiff, which Awake sets to 0. Every other orientation moves Right elements by +132 and
    // leaves Left ones at their recorded place.
    if (DeviceScreen(engine()).orientation() == ScreenOrientation::LandscapeRight) {
        return corner == Corner::Left ? Vector2(-leftDiff, 0.0f) : Vector2(rightDiff, 0.0f);
    }
    return corner == Corner::Right ? Vector2(leftDiff, 0.0f) : Vector2{};
}

void IphoneXUiModifierAutoOrientate::ChangeElementPositions()
{
    // The element list is public and may change size after Awake, so only indices present in both
    // lists are laid out.
    const std::size_t count = std::min(elementsIWantOutOfSfeArea.size(), anchoredPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& element = elementsIWantOutOfSfeArea[i];
        if ((element.lockeable && locked) || !element.rect) continue;
        // Starts from the recorded position, not the current one, so repeated passes don't add up.
        element.rect->SetAnchoredPosition(anchoredPositions[i] + Displacement(element.corner));
    }
}

void IphoneXUiModifierAutoOrientate::TestChangeElementPositions()
{
    ChangeElementPositions();
    engine().log().Info(std::string("Orientation: ") + OrientationName(DeviceScreen(engine()).orientation()));
}
