/*
 * Writes a name to the row's label, turning rich text off first so that tags show as typed.
 */
#include "multiplayer/ui/UI_RoomPlayerItem.h"

#include "platform/ui_text.h"

void UI_RoomPlayerItem::SetPlayerName(const std::string& playerName)
{
    Text* label = lblPlayerName.get();
    if (!label) return;
    label->SetSupportRichText(false);
    label->SetText(playerName);
}
