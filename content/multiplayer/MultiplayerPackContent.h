// The online-play pack "multiplayer": the settings (20 players a server, the fleet of ZUNO_Production, the
// freeMode queue), the palette of 12 player colours and 20 spawn poses in the main avenue's eastbound lanes.
#pragma once

class AssetBundle;
class Engine;
struct AssetPackContents;

namespace MultiplayerPackContent {
inline constexpr const char* kPack = "multiplayer";
// The hosting service's id of the production fleet (the services app's region table has the same).
inline constexpr const char* kProductionFleetId = "7d1c5a52-3f0e-4b8e-9a1d-6e2c0f4b9a17";

void BuildPack(AssetBundle& bundle, const AssetPackContents& contents);
void Register(Engine& engine);
}  // namespace MultiplayerPackContent
