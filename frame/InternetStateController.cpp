/*
 * Owns one object per state and moves between them, with at most one current routine running on
 * the utility component. Init enters the first state; after that the states' own routines request
 * the changes. The time event marks the machine as finished, which makes later Init calls do
 * nothing.
 */
#include "frame/InternetStateController.h"

#include "frame/CompleteState.h"
#include "frame/InitializingState.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerErrors.h"
#include "frame/TryAgainState.h"

namespace ZUNO::Managers::InternetState {

std::unique_ptr<InternetStateController> InternetStateController::Create(InternetTimeUtility& utility)
{
    return std::make_unique<InternetStateController>(utility);
}

InternetStateController::InternetStateController(InternetTimeUtility& utility) : internetTimeUtility(&utility)
{
    internetStates[Index(InternetInitState::Initializing)] = InternetState::Create<InitializingState>(utility, *this);
    internetStates[Index(InternetInitState::TryAgain)] = InternetState::Create<TryAgainState>(utility, *this);
    internetStates[Index(InternetInitState::Completed)] = InternetState::Create<CompleteState>(utility, *this);
    onInternetTimeUtilityReady.Add(this, &InternetStateController::OnTimeReady);
}

void InternetStateController::OnTimeReady(DateTime)
{
    initializationProcessInitialized = false;
    initialized = true;
}

void InternetStateController::Init()
{
    if (initialized || initializationProcessInitialized) return;
    initializationProcessInitialized = true;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InternetConnection, PluginState::INITIALIZING);
    GetCurrentState()->Enter();
}

void InternetStateController::ChangeState(InternetInitState state)
{
    if (state == currentState) return;
    // Exit must come before Enter: both use the single routine slot, so the reverse order would
    // stop the new state's routine. The current state is updated last, so during Enter it still
    // names the old one; a nested change would be overwritten here.
    GetCurrentState()->Exit();
    internetStates[Index(state)]->Enter();
    currentState = state;
}

void InternetStateController::SetCurrentCoroutine(Routine routine)
{
    currentCoroutine = internetTimeUtility->StartRoutine(std::move(routine));
}

void InternetStateController::RemoveLastCoroutine()
{
    if (currentCoroutine && internetTimeUtility) internetTimeUtility->StopRoutine(currentCoroutine);
    currentCoroutine = {};
}

}  // namespace ZUNO::Managers::InternetState
