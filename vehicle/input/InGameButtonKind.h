// What an on-screen test button does; only the first six kinds act, the rest mark background and assist images.
#pragma once

enum class InGameButtonKind {
    Left = 0, Right = 1, Gas = 2, Brake = 3, HandBrake = 4, ResetButton = 5,
    Gas_bg = 6, Brake_bg = 7, Left_bg = 8, Right_bg = 9, Assist = 10
};
