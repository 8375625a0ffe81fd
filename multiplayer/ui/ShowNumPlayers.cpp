/*
 * Keeps a text label in step with the shared list of networked cars. Each connect or disconnect
 * event shows a tip and then recounts the list, so no running total can drift. The subscriptions
 * last from Start to OnDestroy and must be removed there, because the events are static and
 * outlive this label.
 */
#include "multiplayer/ui/ShowNumPlayers.h"

#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "ui/widgets/UIMiniTipBoxController.h"

void ShowNumPlayers::Start()
{
    label = GetComponent<Text>();
    NetVehicleController::OnPlayerConnected.Add(this, &ShowNumPlayers::OnPlayerConnected);
    NetVehicleController::OnPlayerDisconnected.Add(this, &ShowNumPlayers::OnPlayerDisconnected);
    // Cars that connected before this point raised their events unheard, so the first count is
    // taken here.
    Refresh();
}

void ShowNumPlayers::OnDestroy()
{
    NetVehicleController::OnPlayerConnected.Remove(this, &ShowNumPlayers::OnPlayerConnected);
    NetVehicleController::OnPlayerDisconnected.Remove(this, &ShowNumPlayers::OnPlayerDisconnected);
}

void ShowNumPlayers::Refresh()
{
    Text* text = label.get();
    if (!text) return;
    const std::size_t cars = NetVehicleController::netVehicleControllers.size();
    const std::shared_ptr<MultiplayerSettings> settings = MultiplayerSettings::instance();
    // With a limit of 8, seven cars get the standard colour and eight the full one. Without
    // settings the room never counts as full.
    const bool full = settings && cars >= settings->maxNumPlayers;
    text->SetText(std::to_string(cars));
    text->SetColor(full ? fullRoomColor : standardRoomColor);
}

std::string ShowNumPlayers::Tip(const std::string& nickName, bool joined)
{
    return "<b><color=#FFC400>" + UIMiniTipBoxController::EscapePlayerName(nickName) + "</b></color>" +
           (joined ? " joined the game" : " left the game");
}

void ShowNumPlayers::OnPlayerConnected(NetVehicleController* car)
{
    UIMiniTipBoxController* tips = UIMiniTipBoxController::instance();
    // A missing tip box or a null car skips only the tip; the count is still refreshed.
    if (tips && car) tips->Show(Tip(car->mSync_playerNickName, true), kTipSeconds);
    Refresh();
}

void ShowNumPlayers::OnPlayerDisconnected(NetVehicleController* car)
{
    UIMiniTipBoxController* tips = UIMiniTipBoxController::instance();
    if (tips && car) tips->Show(Tip(car->mSync_playerNickName, false), kTipSeconds);
    Refresh();
}
