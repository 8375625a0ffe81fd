// The online-play reporter: it follows the player through the online funnel (game-mode screen, the
// "multiplayer" pack, sign-in, region, quick or private match, ticket, connection, play start) with the
// netplayer_ events, and reports the end of the player's own session with its length, the zones seen, the mean
// round trip to the server, whether the pause screen or an emoji was used and why it ended. Session flags and
// cached values are replaced only by the next play start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "frame/GameMode.h"
#include "frame/Scenes.h"
#include "reporting/analytics/AnalyticsExtension.h"

class DelayedPosts;
class NavScreen;
class NetVehicleController;

class MultiplayerAnalytics : public AnalyticsExtension {
public:
    static constexpr double BackFromBackgroundInterval = 1.0;   // real seconds
    static constexpr double kLatencySampleSeconds = 1.0;        // game seconds

    MultiplayerAnalytics();
    ~MultiplayerAnalytics() override;
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    // One round trip to the server in ms; 0 (unknown) is not counted.
    void AddLatencySample(std::uint32_t milliseconds);
    // "ip" and "port": the pieces of "address:port"; a text without a colon is all address.
    static std::pair<std::string, std::string> SplitAddress(const std::string& ipPort);

    void Fire_netplayer_showscreen(GameMode mode);
    void Fire_netplayer_bundle_start(std::string pack);
    void Fire_netplayer_bundle_complete(std::string pack);
    void Fire_netplayer_bundle_error(std::string pack);
    void Fire_netplayer_auth(std::string playerId, std::string status, float seconds);
    void Fire_netplayer_auth_failed(std::string placement, float seconds);
    void Fire_netplayer_bestregion(std::string region, float ping, float packetLoss, float seconds, std::string status);
    void Fire_netplayer_region_failed(std::string reason);
    void Fire_netplayer_quickmatch();
    void Fire_netplayer_joinmatch();
    void Fire_netplayer_lobby_error(std::string placement, std::string reason);
    void Fire_netplayer_createticket(float seconds);
    void Fire_netplayer_responseticket(std::string matchId, std::string ipPort, float seconds);
    void Fire_netplayer_responseticketFailed(std::string error, float seconds);
    void Fire_netplayer_connection(std::string ipPort, bool success, float seconds);
    void Fire_netplayer_connection_failed();
    void Fire_netplayer_start(std::string serverId, std::string allocationId, int players, float seconds);
    void Fire_netplayer_emoji_select(std::string emoji);
    void CheckBackFromBackground();
    void CheckPauseScreenShow(NavScreen* screen);
    void CheckNewMapLoad(Scenes scene);
    void Fire_netplayer_manual_disconnect();
    void Fire_netplayer_disconnect(NetVehicleController* car);

private:
    void Fire_netplayer_clickmatch();
    bool BackFromBackgroundRecently() const;
    void ScheduleLatencySample();

    std::string currentPlacement = "none";
    std::string cache_match_id;
    float cache_ping = 0.0f;
    std::string cache_serverID, cache_allocationID, cache_region, cache_ip_port, cache_auth_id;
    double start_time = 0.0;
    double end_time = 0.0;
    std::string zonesViewed = "city";
    bool manualDisconnection = false;
    double backFromBackgroundAt = -1.0;   // real time the window opened; below 0 none
    bool pauseShowed = false;
    bool emojiSelected = false;
    bool sessionOpen = false;
    std::uint64_t latencySum = 0;
    std::uint32_t latencySamples = 0;
    std::unique_ptr<DelayedPosts> latencyTimer;
};
