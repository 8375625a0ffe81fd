// The match's shared day/night state. The server makes the day/night clock with its durations and writes
// syncTimeState each time the clock enters a state; a client starts its own clock at the shared state and jumps
// to the start of each new one (or restarts the current one), its clock running on between changes.
#pragma once

#include "platform/netobjects.h"
#include "world/lighting/DayNightManagerHD.h"

class NetDayNightManagerHD : public NetBehaviour {
public:
    static constexpr const char* kTypeName = "NetDayNightManagerHD";

    using State = DayNightManagerHD::DayNightState;

    NetDayNightManagerHD();
    ~NetDayNightManagerHD() override;

    StateDuration stateDurations;
    bool spawned = false;
    // The variable's index on its object; declared at construction of the template.
    int syncTimeState = -1;

    State SyncedState() const;
    // Client: follows a change of the shared state.
    void OnTimeStateChanged(std::int32_t previous, std::int32_t current);

protected:
    void OnNetworkSpawn() override;
    void OnNetworkDespawn() override;

private:
    void OnClockStateChanged(State state);
    bool listensToClock = false;
};
