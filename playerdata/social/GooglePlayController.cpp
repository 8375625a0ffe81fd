/*
 * Relays sign-in to the platform's service and turns its answer into the success or failed event.
 */
#include "playerdata/social/GooglePlayController.h"

#include <string>

#include "platform/engine.h"
#include "platform/games_services.h"

void GooglePlayController::Init() {}

bool GooglePlayController::IsAuthenticated() const { return service && service->IsAuthenticated(); }

void GooglePlayController::Authenticate()
{
    if (!service) {
        // Without a service the failed event is raised inside this call, so listeners must be
        // subscribed before it.
        FireOnUserLoggedFailedEvent();
        return;
    }
    const Ref<GooglePlayController> self(*this);
    service->Authenticate([self](bool success, const std::string& message) {
        GooglePlayController* controller = self.get();
        // An answer that arrives after the controller is gone raises no event.
        if (!controller) return;
        if (!success) controller->engine().log().Warning("PlayController: Auth failed! - Reason: " + message);
        if (success) controller->FireOnUserLoggedSuccessEvent();
        else controller->FireOnUserLoggedFailedEvent();
    });
}
