// The client's side of a player's networked car object: when the server spawns one, this makes the car's game
// object with its NetVehicleController, gives it its role and a way to send, and hands it every client call of
// the car; when the object despawns the car's model, labels and render group go with it. Registered under the
// type name the server spawns for each player.
#pragma once

#include "platform/netobjects.h"
#include "platform/object.h"

class Engine;
class NetVehicleController;

class NetVehicleLink : public NetBehaviour {
public:
    explicit NetVehicleLink(Engine& gameEngine) : engine(gameEngine) {}

    // The car's template of a client layer, next to the shared objects' ones.
    static void RegisterClient(NetObjects& layer, Engine& engine);

    NetVehicleController* controller() const;

protected:
    void OnNetworkSpawn() override;
    void OnNetworkDespawn() override;

private:
    Engine& engine;
    Ref<NetVehicleController> car;
};
