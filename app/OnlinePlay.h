// The client's networked-object layer, serviced before each frame's updates, and the wall-clock pacing of a run on
// simulated time while the player goes online.
//
// --online quick | join:CODE: what the online entry popup does, started by the app instead. Once the menu runs
// (after the start-up and, on a first run, the consent popup) the pack "multiplayer" is loaded, the player's
// online data, the match client and the match manager are made and, once the client has started the online
// services, its Init runs; once it is signed in with a region, the search starts, once a run. Without a request
// only the layer is serviced.
#pragma once

#include <string>

#include "platform/engine.h"

class NetObjects;

class OnlinePlay final : public EngineSystem {
public:
    static constexpr const char* kPack = "multiplayer";

    // `request`: "quick", "join:" + the room code, or empty when the player goes online through the entry popup.
    OnlinePlay(Engine& engine, NetObjects& layer, std::string request);
    void OnBeforeUpdate() override;
    void OnAfterUpdate() override;
    // While the entry popup is open, and from the search until the player leaves the match: a run on simulated
    // time then keeps to the wall clock, so that the services and the server, which run on it, see the time the
    // frames say has passed.
    bool InMatchWindow() const;

private:
    enum class Step { WaitForMenu, LoadingPack, WaitForServices, WaitForReadiness, Searched, Stopped };
    void MakeObjects();
    void InitOnceServicesRun();
    void Search();

    Engine& owner;
    NetObjects& layer;
    std::string request;
    Step step = Step::WaitForMenu;
};
