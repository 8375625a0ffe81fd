/*
 * Keeps the player rows in step with NetVehicleController's static list and its connect and
 * disconnect events. OnEnable subscribes and Start builds rows for the cars already there; until
 * then the two handlers refresh only the count. After that a joining car takes a pooled row or a
 * new copy of the template, and a leaving car's row is hidden and pooled. The local player's row
 * stays outside this and follows the user's name event.
 */
#include "multiplayer/ui/UI_RoomPlayers.h"

#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/UserConnectionData.h"
#include "multiplayer/ui/UI_RoomPlayerItem.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui_text.h"

// Null when there is no ClientPayload or it holds no connection data; callers then skip the name
// subscription.
UserConnectionData* UI_RoomPlayers::LocalUser()
{
    const ClientPayload* payload = ClientPayload::instance;
    return payload ? payload->userConnectionData.get() : nullptr;
}

void UI_RoomPlayers::OnEnable()
{
    if (UserConnectionData* user = LocalUser()) {
        UpdateOwnerPlayerName(user->userName);
        user->UserNameChanged.Add(this, &UI_RoomPlayers::UpdateOwnerPlayerName);
    }
    RefreshNumPlayers();
    NetVehicleController::OnPlayerConnected.Add(this, &UI_RoomPlayers::AddToPlayerList);
    NetVehicleController::OnPlayerDisconnected.Add(this, &UI_RoomPlayers::RemoveFromPlayerList);
}

void UI_RoomPlayers::Start()
{
    InitPlayerList();
}

void UI_RoomPlayers::OnDisable()
{
    if (UserConnectionData* user = LocalUser()) user->UserNameChanged.Remove(this, &UI_RoomPlayers::UpdateOwnerPlayerName);
    NetVehicleController::OnPlayerConnected.Remove(this, &UI_RoomPlayers::AddToPlayerList);
    NetVehicleController::OnPlayerDisconnected.Remove(this, &UI_RoomPlayers::RemoveFromPlayerList);
}

void UI_RoomPlayers::UpdateOwnerPlayerName(std::string playerName)
{
    if (UI_RoomPlayerItem* row = ownerPlayerItem.get()) row->SetPlayerName(playerName + kOwnerSuffix);
}

void UI_RoomPlayers::RefreshNumPlayers()
{
    if (Text* count = lblPlayerCount.get()) count->SetText(std::to_string(NetVehicleController::netVehicleControllers.size()));
}

void UI_RoomPlayers::InitPlayerList()
{
    // Engaging the map marks the list as built: AddToPlayerList and RemoveFromPlayerList leave
    // rows alone while it has no value.
    otherPlayersDict.emplace();
    for (const auto& [client, ref] : NetVehicleController::netVehicleControllers) {
        const NetVehicleController* car = ref.get();
        // The local player's car already has its own row, filled by UpdateOwnerPlayerName.
        if (!car || car->IsOwner) continue;
        UI_RoomPlayerItem* row = NewRow();
        if (!row) continue;
        row->SetPlayerName(car->mSync_playerNickName);
        row->gameObject().SetActive(true);
        otherPlayersDict->emplace(client, row);
    }
    playerItemPool.emplace();
}

void UI_RoomPlayers::AddToPlayerList(NetVehicleController* car)
{
    RefreshNumPlayers();
    if (!car || car->IsOwner || !otherPlayersDict) return;
    // A client already in the map gets its name rewritten, so a repeated connect event makes no
    // second row.
    if (auto known = otherPlayersDict->find(car->ownerClientId); known != otherPlayersDict->end()) {
        if (UI_RoomPlayerItem* row = known->second.get()) row->SetPlayerName(car->mSync_playerNickName);
        return;
    }
    UI_RoomPlayerItem* row = nullptr;
    // A pooled reference can give null; such entries are dropped until a usable row turns up or
    // the pool is empty.
    while (!row && playerItemPool && !playerItemPool->empty()) {
        row = playerItemPool->front().get();
        playerItemPool->pop_front();
    }
    if (!row) row = NewRow();
    if (!row) return;
    row->SetPlayerName(car->mSync_playerNickName);
    // A reused row was switched off by RemoveFromPlayerList, so it must be switched on again.
    row->gameObject().SetActive(true);
    otherPlayersDict->emplace(car->ownerClientId, row);
}

void UI_RoomPlayers::RemoveFromPlayerList(NetVehicleController* car)
{
    RefreshNumPlayers();
    if (!car || !otherPlayersDict) return;
    const auto known = otherPlayersDict->find(car->ownerClientId);
    // The local player's car ends here too, as it never enters the map.
    if (known == otherPlayersDict->end()) return;
    UI_RoomPlayerItem* row = known->second.get();
    // Erased even if the row itself is gone, so that a returning client gets a new entry.
    otherPlayersDict->erase(known);
    if (!row) return;
    row->gameObject().SetActive(false);
    if (playerItemPool) playerItemPool->push_back(row);
}

// A copy of the template row under the list; none without a template.
UI_RoomPlayerItem* UI_RoomPlayers::NewRow()
{
    const UI_RoomPlayerItem* base = otherPlayerItemBase.get();
    if (!base) return nullptr;
    InstantiateParams params;
    // Without a container the copy becomes a sibling of the template.
    params.parent = playerListContainer ? &playerListContainer->transform() : base->transform().parent();
    GameObject* copy = engine().Instantiate(base->gameObject(), params);
    return copy ? copy->GetComponent<UI_RoomPlayerItem>() : nullptr;
}
