/*
 * Waits for the start-up services, then drives the derived panel's Refresh from every Update.
 * Start either finds the services ready or leaves a one-shot listener that sets the same flag. The
 * layout refresh runs beside this as a routine and does not depend on that flag.
 */
#include "monetization/ads/AdDebugPanel.h"

#include <vector>

#include "frame/InitializationController.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "platform/ui_layout.h"

void AdDebugPanel::Start()
{
    StartRoutine(RefreshLayouts());
    if (InitializationController::Initialized()) {
        initted = true;
        return;
    }
    InitializationController::PostCoppaServicesInitialized.Add(this, &AdDebugPanel::OnServicesInitialized);
}

void AdDebugPanel::OnServicesInitialized()
{
    InitializationController::PostCoppaServicesInitialized.Remove(this, &AdDebugPanel::OnServicesInitialized);
    initted = true;
}

void AdDebugPanel::OnDisable()
{
    // The panel may be disabled before the services are up, so the pending listener must not stay
    // behind on the event.
    InitializationController::PostCoppaServicesInitialized.Remove(this, &AdDebugPanel::OnServicesInitialized);
}

void AdDebugPanel::ShowHidePanel()
{
    if (Canvas* canvas = content.get()) canvas->SetEnabled(!canvas->enabled());
}

void AdDebugPanel::ResetLayouts() { StartRoutine(RefreshLayouts()); }

void AdDebugPanel::Update()
{
    if (initted) Refresh();
}

Routine AdDebugPanel::RefreshLayouts()
{
    co_await NextFrame{};
    std::vector<Ref<Component>> controllers;   // a controller destroyed meanwhile reads as none
    for (LayoutGroup* group : gameObject().GetComponentsInChildren<LayoutGroup>(true)) controllers.push_back(group);
    for (ContentSizeFitter* fitter : gameObject().GetComponentsInChildren<ContentSizeFitter>(true)) controllers.push_back(fitter);
    // No frame passes between the collecting and this loop, so the references need no check here;
    // after the next wait they do.
    for (const Ref<Component>& controller : controllers) controller->SetEnabled(true);
    co_await NextFrame{};
    for (const Ref<Component>& controller : controllers) {
        if (Component* alive = controller.get()) alive->SetEnabled(false);
    }
}
