/*
 * Delays the return to Initializing; leaving the state picks the next, longer wait.
 */
#include "frame/TryAgainState.h"

#include <algorithm>

#include "frame/InternetStateController.h"

namespace ZUNO::Managers::InternetState {

Routine TryAgainState::Wait()
{
    co_await WaitForSecondsRealtime{tryAgainTimes[static_cast<std::size_t>(triesCount)]};
    internetStateController->ChangeState(InternetInitState::Initializing);
}

void TryAgainState::Exit()
{
    InternetState::Exit();
    // Stops at the last index: 0, 1, 2, then 2 again.
    triesCount = std::clamp(triesCount + 1, 0, static_cast<int>(tryAgainTimes.size()) - 1);
}

}  // namespace ZUNO::Managers::InternetState
