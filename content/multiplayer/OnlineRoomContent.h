// The room widgets of the online canvas, built into the empty slots the canvas leaves for them, each found by
// name under the canvas root: the player count, the round-trip time, the player list with the room code's copy
// and share buttons, the emoji picker, the minimap frame and the room-code banner's label. A slot the canvas
// lacks is skipped with a warning.
#pragma once

class GameObject;

namespace OnlineRoomContent {
inline constexpr const char* kPlayerCountSlot = "PlayerCountSlot";
inline constexpr const char* kRttSlot = "RttSlot";
inline constexpr const char* kPlayerListSlot = "PlayerListSlot";
inline constexpr const char* kEmojiSlot = "EmojiSlot";
inline constexpr const char* kMiniMapSlot = "MiniMapSlot";
inline constexpr const char* kRoomCodeLabelSlot = "RoomCodeLabelSlot";
inline constexpr const char* kCopyButton = "RoomSettingsCopyButton";
inline constexpr const char* kShareButton = "RoomSettingsShareButton";
inline constexpr const char* kEmojiGroupButton = "EmojiGroupButton";
inline constexpr int kMaxRows = 20;   // the rows the list has room for: a full room

void Fill(GameObject& canvasRoot);
}  // namespace OnlineRoomContent
