// One networked car of an online match, the local player's own (IsOwner) or another player's. Every enabled
// controller is in allNetVehicleControllers, in the order the players connected; enabling one reports its player
// connected. The car object (p_car) is set once the car has spawned; syncing it comes with the online work.
#pragma once

#include <string>
#include <vector>

#include "multiplayer/car/TickResult.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

namespace Tarmic {
class VehicleController;
}

class NetVehicleController : public Component {
public:
    using TickResult = ::TickResult;

    static inline Event<NetVehicleController*> OnPlayerConnected;
    // Raised once the car has left allNetVehicleControllers.
    static inline Event<NetVehicleController*> OnPlayerDisconnected;
    // The local player's car is ready on the server: (server id, allocation id, player count, seconds).
    static inline Event<std::string, std::string, int, float> OwnerClientReady;
    static inline Event<std::string> OnEmojiDisplay;   // (emoji name)
    static inline Event<> OnBackFromBackground;
    static inline std::vector<Ref<NetVehicleController>> allNetVehicleControllers;
    // Every enabled controller has its car object; true for none.
    static bool AllCarsSpawned();

    static void ResetForNewRun()
    {
        OnPlayerConnected.Clear();
        OnPlayerDisconnected.Clear();
        OwnerClientReady.Clear();
        OnEmojiDisplay.Clear();
        OnBackFromBackground.Clear();
        allNetVehicleControllers.clear();
    }
    TORVANE_RUN_WIDE_STATE(NetVehicleController);

    bool IsOwner = false;
    Ref<Tarmic::VehicleController> vehicleController;
    Ref<GameObject> p_car;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
