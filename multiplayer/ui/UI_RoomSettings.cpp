/*
 * Shows the room code and serves the copy and share buttons. Start writes the first code and wires
 * the buttons, while OnEnable and OnDisable carry only the subscription to later codes. Both
 * button actions read the code from NetServerInfo at the click, not from the label, so they work
 * without a label too.
 */
#include "multiplayer/ui/UI_RoomSettings.h"

#include "frame/GameHost.h"
#include "multiplayer/match/NetServerInfo.h"
#include "platform/clipboard.h"
#include "platform/share.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

namespace {
std::string UI_RoomSettingsCode()
{
    const NetServerInfo* info = NetServerInfo::instance;
    return info ? info->serverCode : std::string();
}
}  // namespace

void UI_RoomSettings::Start()
{
    UpdateRoomCode(UI_RoomSettingsCode());
    if (Button* copy = btnCopy.get()) {
        // Clearing first keeps the handler from being on the button twice.
        copy->onClick.RemoveAllListeners();
        copy->onClick.Add(this, &UI_RoomSettings::CopyAction);
    }
    if (Button* share = btnShare.get()) {
        share->onClick.RemoveAllListeners();
        share->onClick.Add(this, &UI_RoomSettings::ShareAction);
    }
}

void UI_RoomSettings::OnEnable()
{
    if (NetServerInfo* info = NetServerInfo::instance) info->OnServerCodeUpdate.Add(this, &UI_RoomSettings::UpdateRoomCode);
}

void UI_RoomSettings::OnDisable()
{
    if (NetServerInfo* info = NetServerInfo::instance)
        info->OnServerCodeUpdate.Remove(this, &UI_RoomSettings::UpdateRoomCode);
}

void UI_RoomSettings::UpdateRoomCode(std::string serverCode)
{
    if (Text* label = lobbyCodeText.get()) label->SetText(std::move(serverCode));
}

void UI_RoomSettings::CopyAction()
{
    CopyRoomCode(engine());
}

void UI_RoomSettings::ShareAction()
{
    ShareRoomCode();
}

void UI_RoomSettings::CopyRoomCode(Engine& engine)
{
    Clipboard::Of(engine).SetText(UI_RoomSettingsCode());
}

void UI_RoomSettings::ShareRoomCode()
{
    ShareSheet* sheet = GameHost::share();
    if (!sheet) return;
    ShareRequest request;
    request.subject = kShareSubject;
    // The constant ends in a space, so the code follows directly: ABC123 gives "Join me with this
    // Code! ABC123" at the end of the text.
    request.text = kShareText + UI_RoomSettingsCode();
    sheet->Share(request);
}
