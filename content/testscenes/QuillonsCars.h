// The vehicle test scenes by code. "QuillonsCars" holds the test vehicles (each with its pedal bridge) under a
// vehicle manager, the on-screen pad (a button of each kind, read by ray casts), the change-car button and the
// speed label. "VehicleLoaderTest" is a scene on the test track's ground whose vehicle loader brings
// "QuillonsCars" in and lines its vehicles up at the spawn point.
#pragma once

#include "platform/math.h"

class Engine;

namespace QuillonsCars {
inline constexpr const char* kSceneName = "QuillonsCars";
inline constexpr int kBuildIndex = 102;           // outside the game's scene list
// Its name must not contain the vehicle scene's: the loader takes any loaded scene whose name does as loaded.
inline constexpr const char* kLoaderSceneName = "VehicleLoaderTest";
inline constexpr int kLoaderBuildIndex = 103;
inline constexpr int kVehicleCount = 3;
inline constexpr Vector3 kSpawnPoint{0.0f, 0.0f, -1050.0f};
// Where the pad's buttons sit on the 1920 x 1080 screen (centres, pixels from the bottom-left corner).
inline constexpr Vector2 kLeftButton{150.0f, 150.0f};
inline constexpr Vector2 kRightButton{370.0f, 150.0f};
inline constexpr Vector2 kGasButton{1770.0f, 150.0f};
inline constexpr Vector2 kBrakeButton{1550.0f, 150.0f};
inline constexpr Vector2 kHandBrakeButton{1550.0f, 370.0f};
}   // namespace QuillonsCars

void RegisterQuillonsCars(Engine& engine);
