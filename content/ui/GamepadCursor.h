// The gamepad's menu cursor by code: an overlay canvas over every scene with the cursor image (hidden until a
// gamepad connects) and the MenuPadController that moves it. The image takes no taps, so clicks reach what
// lies under it.
#pragma once

class GameObject;

namespace GamepadCursor {
inline constexpr int kSortingOrder = 2000;   // over every page and badge
void Build(GameObject& object);
}   // namespace GamepadCursor
