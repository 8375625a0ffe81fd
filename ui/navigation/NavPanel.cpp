/*
 * Collects the switchable parts of a page in Awake, and lets the Toggle methods switch each kind
 * as a group afterwards. It also registers the page with the navigation manager whichever of the
 * two is created first, using the manager's Started event for the late case. The registration
 * itself is left to the derived class through RegisterWith, so JoinNavigation is called after this
 * Awake has filled the lists.
 */
#include "ui/navigation/NavPanel.h"

#include "platform/engine.h"
#include "platform/ui_layout.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
bool IsLayoutController(const Component& component)
{
    return dynamic_cast<const LayoutGroup*>(&component) || dynamic_cast<const ContentSizeFitter*>(&component) ||
           dynamic_cast<const AspectRatioFitter*>(&component);
}

template <class T>
void SwitchAll(const std::vector<Ref<T>>& list, bool on)
{
    for (const Ref<T>& element : list) {
        // An element whose reference has become empty is skipped, so the lists need no upkeep.
        if (element) element->SetEnabled(on);
    }
}
}  // namespace

UINavigationManager* NavPanel::Manager()
{
    return UINavigationManager::instance();
}

void NavPanel::Awake()
{
    navPanelState = NavPanelState::Disabled;
    for (ZavUIFX_Tween* tween : gameObject().GetComponentsInChildren<ZavUIFX_Tween>(true)) tweeners.emplace_back(tween);
    for (Component* component : gameObject().GetComponentsInChildren<Component>()) {
        if (IsLayoutController(*component)) layouts.emplace_back(component);
    }
    for (RectMask2D* mask : gameObject().GetComponentsInChildren<RectMask2D>()) masks.emplace_back(mask);
    for (GraphicRaycaster* raycaster : gameObject().GetComponentsInChildren<GraphicRaycaster>()) {
        raycasters.emplace_back(raycaster);
    }
    // A canvas assigned beforehand is kept; only an empty reference is filled from this object.
    if (!canvas) canvas = GetComponent<Canvas>();
    // Layout controllers are collected above but not switched here, so they keep their state until
    // ToggleLayouts runs.
    ToggleCanvas(false);
    ToggleMasks(false);
    ToggleRaycast(false);
    ToggleTweeners(false);
}

void NavPanel::JoinNavigation()
{
    if (UINavigationManager* manager = Manager()) RegisterWith(*manager);
    UINavigationManager::Started.Add(this, &NavPanel::OnManagerStarted);
}

void NavPanel::OnManagerStarted()
{
    // Unsubscribing first makes this a one-time answer: a later Started does not reach this panel
    // again.
    UINavigationManager::Started.Remove(this, &NavPanel::OnManagerStarted);
    if (UINavigationManager* manager = Manager()) RegisterWith(*manager);
}

void NavPanel::OnDestroy()
{
    // Started belongs to the class and not to one manager, so a subscription left behind would
    // outlive this panel.
    UINavigationManager::Started.Remove(this, &NavPanel::OnManagerStarted);
}

bool NavPanel::IsShowed() const
{
    return navPanelState == NavPanelState::Showed || navPanelState == NavPanelState::HasPopUpOnTop;
}

void NavPanel::ToggleCanvas(bool on)
{
    if (canvas) canvas->SetEnabled(on);
}

void NavPanel::ToggleRaycast(bool on)
{
    SwitchAll(raycasters, on);
}

void NavPanel::ToggleMasks(bool on)
{
    SwitchAll(masks, on);
}

void NavPanel::ToggleTweeners(bool on)
{
    SwitchAll(tweeners, on);
}

void NavPanel::ToggleLayouts(bool on)
{
    SwitchAll(layouts, on);
}

void NavPanel::ResetLayouts(std::function<void()> callback)
{
    StartRoutine(ResetLayoutsRoutine(std::move(callback)));
}

// The callback is taken by value so that it lives in the routine across the waits; a reference
// could dangle after ResetLayouts returns.
Routine NavPanel::ResetLayoutsRoutine(std::function<void()> callback)
{
    co_await NextFrame{};
    ToggleLayouts(true);
    co_await WaitFrames{2};
    // Switched off before the callback, which therefore runs with the layout controllers already
    // disabled.
    ToggleLayouts(false);
    if (callback) callback();
}

void NavPanel::PauseAllChildSequences()
{
    for (const Ref<ZavSequence>& sequence : childSequences) {
        if (sequence) sequence->PauseSequence();
    }
}
