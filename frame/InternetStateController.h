// The internet-time machine: Initializing asks the time servers in turn, TryAgain waits 10 s, 30 s, then 60 s
// for every later attempt, Completed is final. It hands the time over once through onInternetTimeUtilityReady.
#pragma once

#include <array>
#include <memory>

#include "frame/InternetInitState.h"
#include "frame/InternetState.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/routine.h"

class InternetTimeUtility;

namespace ZUNO::Managers::InternetState {

class InternetStateController {
public:
    static std::unique_ptr<InternetStateController> Create(InternetTimeUtility& utility);
    explicit InternetStateController(InternetTimeUtility& utility);
    // The owner stops the current routine before it lets the controller go: the routine belongs to a state.
    ~InternetStateController() = default;
    InternetStateController(const InternetStateController&) = delete;
    InternetStateController& operator=(const InternetStateController&) = delete;

    // Enters the current state once; nothing when initialised or already initialising.
    void Init();
    void ChangeState(InternetInitState state);
    InternetState* GetCurrentState() { return internetStates[Index(currentState)].get(); }
    // Keeps the routine as current and starts it on the utility component.
    void SetCurrentCoroutine(Routine routine);
    void RemoveLastCoroutine();

    Event<DateTime> onInternetTimeUtilityReady;
    InternetInitState currentState = InternetInitState::Initializing;
    InternetTimeUtility* internetTimeUtility;
    std::array<std::unique_ptr<InternetState>, 3> internetStates;
    RoutineHandle currentCoroutine;
    bool initializationProcessInitialized = false;
    bool initialized = false;

private:
    static std::size_t Index(InternetInitState state) { return static_cast<std::size_t>(state); }
    void OnTimeReady(DateTime time);
};

}  // namespace ZUNO::Managers::InternetState
