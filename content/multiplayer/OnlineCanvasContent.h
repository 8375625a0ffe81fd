// The online match's interface, built by code: the canvas the driving scene makes when the local car has spawned
// (the object "OnlineCanvas" of the pack "multiplayer") with the online HUD, the shared top bar and the match's
// navigation manager, and the online pause screen ("P_UI_UI_MultiPause"). The HUD holds the three control panels (steering wheel, tilt, buttons, each with the
// pedals), the car buttons along the top right, the pause button top left, the room-code button and its banner
// at the top centre, and empty full-size rectangles where the room widgets go: "PlayerCountSlot", "RttSlot",
// "PlayerListSlot", "EmojiSlot", "MiniMapSlot" and, in the banner, "RoomCodeLabelSlot".
#pragma once

class AssetBundle;
class Engine;
class GameObject;

namespace OnlineCanvasContent {
inline constexpr const char* kCanvas = "OnlineCanvas";
inline constexpr const char* kSlots[] = {"PlayerCountSlot", "RttSlot", "PlayerListSlot", "EmojiSlot", "MiniMapSlot",
                                         "RoomCodeLabelSlot"};

void BuildCanvas(GameObject& root);
void BuildPauseScreen(GameObject& root);
void AddToPack(AssetBundle& bundle);
void Register(Engine& engine);
}  // namespace OnlineCanvasContent
