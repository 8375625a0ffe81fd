// The online car's part of the pack "multiplayer": the networked car object with its references, the nickname
// and chat labels (world-space text facing the chase camera), the minimap markers of the own and the other cars,
// the ghost material of frozen cars, the online control object and the eight emojis of "SpriteEmojis".
#pragma once

class AssetBundle;
class Engine;

namespace MultiplayerCarContent {
inline constexpr const char* kNicknameLabel = "NicknameLabel";
inline constexpr const char* kChatLabel = "ChatLabel";
inline constexpr const char* kMarkerMain = "MinimapIndicatorMain";
inline constexpr const char* kMarkerOthers = "MinimapIndicatorOthers";
inline constexpr const char* kGhostMaterial = "GhostMaterial";
inline constexpr const char* kBasicControl = "BasicControl";
inline constexpr const char* kEmojiNames[] = {"smile", "laugh", "wink", "love", "cool", "surprised", "angry", "sad"};

void AddToPack(AssetBundle& bundle);
// The emoji sprite set in the resource table, where rich text finds it.
void RegisterEmojis(Engine& engine);
}  // namespace MultiplayerCarContent
