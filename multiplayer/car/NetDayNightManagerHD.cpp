/*
 * Ties the local day/night clock to one network variable. On the server the clock's state event
 * writes the variable; on a client the variable's change callback sets the clock, so the state
 * flows one way.
 */
#include "multiplayer/car/NetDayNightManagerHD.h"

#include <memory>

NetDayNightManagerHD::NetDayNightManagerHD() = default;

NetDayNightManagerHD::~NetDayNightManagerHD()
{
    // The handler captures this, so it has to go even when no despawn came before.
    if (listensToClock) DayNightManagerHD::StateChanged.Remove(EventKey::Explicit(this));
}

NetDayNightManagerHD::State NetDayNightManagerHD::SyncedState() const
{
    return static_cast<State>(netObject().Variable(syncTimeState));
}

void NetDayNightManagerHD::OnNetworkSpawn()
{
    NetObject& object = netObject();
    if (object.IsServer()) {
        const DayNightManagerHD clock(stateDurations);
        spawned = true;
        // Written by hand, because the subscription that writes later states is made only
        // afterwards.
        object.SetVariable(syncTimeState, static_cast<std::int32_t>(DayNightManagerHD::GetState()));
        DayNightManagerHD::StateChanged.Add(EventKey::Explicit(this), [this](State state) { OnClockStateChanged(state); });
        listensToClock = true;
        return;
    }
    object.OnVariableChanged(syncTimeState, [this](std::int32_t previous, std::int32_t current) {
        OnTimeStateChanged(previous, current);
    });
    DayNightManagerHD::ResetState(SyncedState());
}

void NetDayNightManagerHD::OnNetworkDespawn()
{
    if (!listensToClock) return;
    DayNightManagerHD::StateChanged.Remove(EventKey::Explicit(this));
    listensToClock = false;
}

void NetDayNightManagerHD::OnTimeStateChanged(std::int32_t, std::int32_t current)
{
    if (static_cast<State>(current) != DayNightManagerHD::GetState()) {
        DayNightManagerHD::ResetState(SyncedState());
        return;
    }
    // Same state again: only the time within it goes back to zero.
    DayNightManagerHD::currentTime = 0.0f;
}

void NetDayNightManagerHD::OnClockStateChanged(State state)
{
    netObject().SetVariable(syncTimeState, static_cast<std::int32_t>(state));
}
