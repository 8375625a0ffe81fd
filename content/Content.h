// Everything the game's authors would have set up in an editor: scenes, object templates, data assets.
#pragma once

#include <string>

class Engine;

// Registers every scene builder and template with the engine. Called once by the app before the first scene.
void RegisterContent(Engine& engine);
std::string FirstSceneName();
// The build's own folder of data files (translations, default configuration).
std::string DefaultAssetsDir();
// The build's folder of sound clips, made at build time from assets/sounds/clips.json.
std::string DefaultSoundsDir();
