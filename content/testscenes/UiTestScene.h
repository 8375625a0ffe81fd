// The interface test scene "UiTestScene" (build index 101): a UI canvas with its camera, safe-area root and
// navigation manager; two screens that fade in and out (the first lists a top bar and owns a toast), a popup with
// the default popup animations, and one button on each page.
//
// Layout on the 1920 x 1080 headless screen: the first screen's button at the centre + (-400, 0), the second's at
// + (400, 0), the popup's close button at + (0, -200), the top bar along the top edge.
#pragma once

class Engine;

inline constexpr int kUiTestSceneBuildIndex = 101;
inline constexpr const char* kUiTestSceneName = "UiTestScene";

// Screen A: in 0.4 s, out 0.2 s. Screen B: in 0.3 s, out 0.5 s.
inline constexpr float kUiTestScreenAIn = 0.4f;
inline constexpr float kUiTestScreenAOut = 0.2f;
inline constexpr float kUiTestScreenBIn = 0.3f;
inline constexpr float kUiTestScreenBOut = 0.5f;

void RegisterUiTestScene(Engine& engine);
