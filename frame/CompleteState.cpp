/*
 * Reports the InternetConnection plugin as READY on entry and has no routine to run.
 */
#include "frame/CompleteState.h"

#include "frame/ManagerErrors.h"

namespace ZUNO::Managers::InternetState {

void CompleteState::Enter()
{
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InternetConnection, PluginState::READY);
}

}  // namespace ZUNO::Managers::InternetState
