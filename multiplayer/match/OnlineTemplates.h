// The networked-object templates of an online match, registered on a layer for its role: the player's car,
// the room-code object, the minigames object, the shared day/night object and the test-dummy spawner, each with
// its remote calls.
#pragma once

#include <string>
#include <vector>

class NetObjects;
class OnlineServerContext;

class OnlineTemplates {
public:
    // The objects the server spawns when it starts.
    static std::vector<std::string> ServerPrefabs();

    static void RegisterServer(NetObjects& layer, OnlineServerContext& context);
    // The client's side of the shared objects; the car's client behaviour is the game's to add.
    static void RegisterClient(NetObjects& layer);

private:
    static void RegisterCalls(NetObjects& layer);
};
