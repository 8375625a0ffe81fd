// The online-match client as the rest of the game hears it: sign-in, the region check, the matchmaking ticket
// and the connection to the game server, each report with the seconds it took, and the figures others read while
// a match runs (the signed-in player, the avatar edits, the client's networked-object layer).
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/run_wide_state.h"

class NetObjects;

class ClientMultiplayEntryPoint {
public:
    // (player id, "success" or "already_authed", seconds)
    static inline Event<std::string, std::string, float> UserAuthenticated;
    // (placement "sign_in" or "init_services", seconds)
    static inline Event<std::string, float> UserAuthenticationFailed;
    // (region name, ping ms, packet loss, seconds, "success" or "already_obtained")
    static inline Event<std::string, float, float, float, std::string> RegionIsReady;
    // (reason "no_internet", "init_services" or "fail_exception")
    static inline Event<std::string> RegionNotReady;
    static inline Event<float> CreatedMatchRequest;                            // (seconds)
    static inline Event<std::string, std::string, float> MatchFound;           // (match id, address:port, seconds)
    static inline Event<std::string, float> MatchFailed;                       // (error, seconds)
    static inline Event<std::string, bool, float> StartedClient;               // (address:port, success, seconds)
    static inline Event<> UserConnectionFailed;
    static inline Event<> OwnerClientManualDisconnection;

    static inline int avatarEditCount = 0;
    static inline std::string signedInPlayerId;        // empty before the online services' sign-in
    static inline NetObjects* clientLayer = nullptr;   // while the client is connected to a game server

    static void ResetForNewRun()
    {
        UserAuthenticated.Clear();
        UserAuthenticationFailed.Clear();
        RegionIsReady.Clear();
        RegionNotReady.Clear();
        CreatedMatchRequest.Clear();
        MatchFound.Clear();
        MatchFailed.Clear();
        StartedClient.Clear();
        UserConnectionFailed.Clear();
        OwnerClientManualDisconnection.Clear();
        avatarEditCount = 0;
        signedInPlayerId.clear();
        clientLayer = nullptr;
    }
    TORVANE_RUN_WIDE_STATE(ClientMultiplayEntryPoint);
};
