/*
 * While enabled, keeps a label equal to NetServerInfo's code: OnEnable copies the current code
 * before it subscribes, and OnDisable unsubscribes. With no NetServerInfo at enable time, nothing
 * is written or subscribed.
 */
#include "multiplayer/ui/UI_RoomCode.h"

#include "multiplayer/match/NetServerInfo.h"
#include "platform/ui_text.h"

void UI_RoomCode::OnEnable()
{
    NetServerInfo* info = NetServerInfo::instance;
    if (!info) return;
    UpdateRoomCode(info->serverCode);
    info->OnServerCodeUpdate.Add(this, &UI_RoomCode::UpdateRoomCode);
}

void UI_RoomCode::OnDisable()
{
    if (NetServerInfo* info = NetServerInfo::instance) info->OnServerCodeUpdate.Remove(this, &UI_RoomCode::UpdateRoomCode);
}

void UI_RoomCode::UpdateRoomCode(std::string serverCode)
{
    if (Text* label = lblRoomCode.get()) label->SetText(std::move(serverCode));
}
