/*
 * Entering a state hands its routine, if any, to the controller, and leaving stops whichever
 * routine is current.
 */
#include "frame/InternetState.h"

#include "frame/InternetStateController.h"

namespace ZUNO::Managers::InternetState {

void InternetState::Enter()
{
    if (std::optional<Routine> routine = Execute()) internetStateController->SetCurrentCoroutine(std::move(*routine));
}

void InternetState::Exit()
{
    internetStateController->RemoveLastCoroutine();
}

}  // namespace ZUNO::Managers::InternetState
