// The two customization verification scenes, "CustomizationPreview" (cars, body paints, wheels, wheel paints,
// with a colour picker to try colours) and "CustomizationPreviewSkins" (cars and skins), loadable by name.
#pragma once

class Engine;

inline constexpr int kCustomizationPreviewBuildIndex = 104;        // outside the game's scene list
inline constexpr int kCustomizationPreviewSkinsBuildIndex = 105;

void RegisterCustomizationPreviewScenes(Engine& engine);
