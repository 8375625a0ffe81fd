// The room's player list: the count of cars in the match, the local player's own row ("<name> (You)") and one
// row per other player. Rows of players who left are kept in a pool and reused for the next ones who join.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class NetVehicleController;
class Text;
class UI_RoomPlayerItem;
class UserConnectionData;

class UI_RoomPlayers : public Component {
public:
    static constexpr const char* kOwnerSuffix = " (You)";

    Ref<Text> lblPlayerCount;
    Ref<GameObject> playerListContainer;
    Ref<UI_RoomPlayerItem> ownerPlayerItem;
    Ref<UI_RoomPlayerItem> otherPlayerItemBase;
    // Rows by the owning client of their car; none until the list is made at start.
    std::optional<std::map<std::uint64_t, Ref<UI_RoomPlayerItem>>> otherPlayersDict;
    std::optional<std::deque<Ref<UI_RoomPlayerItem>>> playerItemPool;

    void UpdateOwnerPlayerName(std::string playerName);
    void RefreshNumPlayers();
    void InitPlayerList();
    void AddToPlayerList(NetVehicleController* car);
    void RemoveFromPlayerList(NetVehicleController* car);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    UI_RoomPlayerItem* NewRow();
    static UserConnectionData* LocalUser();
};
